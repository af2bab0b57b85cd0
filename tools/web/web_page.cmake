# The page's program: the browser host (src/platform/app/web), the game and the driver's
# command handling, linked into merge-squad.js + .wasm, with the asset folder packed into
# merge-squad.data. The link writes into the build tree (program/); the publish step
# (tools/web/publish.mjs) then makes the folder a static host serves: the page from web/,
# the program under names that carry their content hash, precompressed copies, the icons,
# the manifest and the service worker, and nothing else (MS_WEB_PUBLISH_DIR, build/web for
# the web preset). tools/web/serve.mjs serves it.
# Targets named here are defined later by src/ and tools/; linking resolves at generation.
set(MS_WEB_PROGRAM_DIR ${CMAKE_BINARY_DIR}/program)
set(MS_WEB_PUBLISH_DIR ${CMAKE_BINARY_DIR}/publish CACHE PATH "Where the published page goes")
find_program(MS_NODE node REQUIRED)

# The driver comes as sources rather than as ms_tools, which takes the native offscreen
# renderer (EGL) for its screenshots; the page answers those itself (page_screenshot.cpp).
# Its command-line front end stays native. Of the replay tools the page takes the watch alone
# (a replay read, played and shown), which keeps its save in memory.
file(GLOB MS_WEB_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/app/web/*.cpp ${CMAKE_SOURCE_DIR}/tools/web/*.cpp
  ${CMAKE_SOURCE_DIR}/tools/driver/*.cpp)
list(FILTER MS_WEB_SOURCES EXCLUDE REGEX "/tools/driver/(headless_main|command_runner)\\.cpp$")
foreach(watch replay_file replay_player replay_watch watched_replay)
  list(APPEND MS_WEB_SOURCES ${CMAKE_SOURCE_DIR}/tools/replay/${watch}.cpp)
endforeach()
add_executable(merge-squad-web ${MS_WEB_SOURCES})
set_target_properties(merge-squad-web PROPERTIES
  OUTPUT_NAME merge-squad SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${MS_WEB_PROGRAM_DIR})
target_include_directories(merge-squad-web PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(merge-squad-web PRIVATE ms_app ms_render_gl ms_audio_web ms_warnings)
add_dependencies(merge-squad-web ms_assets ms_ui_font)

# The page (web/merge-squad-page.js) fetches the wasm and the data itself, for its progress
# bar and its message on a failed download, and hands them over through instantiateWasm and
# getPreloadedPackage. The data file is the asset folder packed by pack_assets.mjs, which
# the host mounts itself (web_host.cpp), so the runtime carries no file system (7.5 KB of
# brotli less JavaScript). The host enables the one WebGL extension it uses itself
# (gl_context_loss.cpp). INCOMING_MODULE_JS_API lists every Module field the page sets, so
# that the runtime carries code for those alone.
target_link_options(merge-squad-web PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  # The small allocator: 1.8 KB less wasm (brotli) than the default one; the game allocates
  # little once a scene is loaded.
  -sMALLOC=emmalloc
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sEXPORTED_FUNCTIONS=_main,_ms_command,_ms_replay,_ms_watch_add,_ms_watch,_ms_watch_key,_ms_watch_status
  -sEXPORTED_RUNTIME_METHODS=ccall
  -sINCOMING_MODULE_JS_API=canvas,arguments,print,printErr,preRun,onRuntimeInitialized,onAbort,instantiateWasm,getPreloadedPackage,locateFile
  -sFILESYSTEM=0
  $<$<CONFIG:Debug>:-sASSERTIONS=2>
  # The runtime through the Closure compiler, which takes a third off its brotli.
  # It renames what it is not told about; the page's names the program calls stay
  # (page_externs.js).
  "$<$<NOT:$<CONFIG:Debug>>:--closure=1;--closure-args=--externs=${CMAKE_CURRENT_LIST_DIR}/page_externs.js>")
set_property(TARGET merge-squad-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/page_externs.js)
# The JavaScript's own GL error bookkeeping (WebGL's errors still come from the context).
# Every browser that runs the page has a TextDecoder: strings leave the wasm without the
# runtime's hand-written fallback.
# The page asks for no fullscreen or pointer lock, so the runtime's queue for requests that
# must wait for a gesture stays out.
target_link_options(merge-squad-web PRIVATE
  "$<$<NOT:$<CONFIG:Debug>>:-sGL_TRACK_ERRORS=0;-sTEXTDECODER=2;-sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0>")
# A build that keeps the functions' names in its wasm (a names section, which leaves the code
# as it is), for seeing what the wasm is made of: make web-weight builds it in build/web-names
# and runs tools/web/wasm_weight.mjs over it. Never published.
option(MS_WEB_NAMES "Keep function names in the page's wasm" OFF)
if(MS_WEB_NAMES)
  target_link_options(merge-squad-web PRIVATE --profiling-funcs)
  set(MS_WASM_OPT_NAMES --debuginfo)
endif()
# em++ runs binaryen's optimiser once over the linked wasm; running it again until nothing
# changes takes 1.5 KB more out (brotli). Same features and memory assumptions as em++'s run.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  find_program(MS_WASM_OPT wasm-opt REQUIRED)
  add_custom_command(TARGET merge-squad-web POST_BUILD
    COMMAND ${MS_WASM_OPT} -Oz --converge --low-memory-unused --zero-filled-memory --mvp-features
            ${MS_WASM_OPT_NAMES} ${MS_WEB_PROGRAM_DIR}/merge-squad.wasm -o ${MS_WEB_PROGRAM_DIR}/merge-squad.wasm
    VERBATIM)
endif()

# The data file: the asset folder packed anew whenever an asset changes.
file(GLOB_RECURSE MS_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(MS_WEB_DATA ${MS_WEB_PROGRAM_DIR}/merge-squad.data)
add_custom_command(
  OUTPUT ${MS_WEB_DATA}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MS_WEB_PROGRAM_DIR}
  COMMAND ${MS_NODE} ${CMAKE_CURRENT_LIST_DIR}/pack_assets.mjs ${MS_ASSET_DIR} ${MS_WEB_DATA}
  # ms_assets (which copies the content into the folder) and ms_ui_font run first.
  DEPENDS ms_assets ms_ui_font ${MS_WEB_CONTENT} ${MS_UI_FONT} ${CMAKE_CURRENT_LIST_DIR}/pack_assets.mjs
          ${CMAKE_CURRENT_LIST_DIR}/write_atomically.mjs
  COMMENT "Packing the asset folder into ${MS_WEB_DATA}"
  VERBATIM)

# Published again whenever the program or a file of the page changes (an edited page needs
# no relink).
file(GLOB MS_WEB_PAGE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js ${CMAKE_SOURCE_DIR}/web/*.webmanifest)
file(GLOB MS_WEB_PUBLISH_TOOLS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/*.mjs)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/publish.stamp
  COMMAND ${MS_NODE} ${CMAKE_SOURCE_DIR}/tools/web/publish.mjs
          --program ${MS_WEB_PROGRAM_DIR} --page ${CMAKE_SOURCE_DIR}/web --out ${MS_WEB_PUBLISH_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/publish.stamp
  DEPENDS merge-squad-web ${MS_WEB_DATA} ${MS_WEB_PAGE_SOURCES} ${MS_WEB_PUBLISH_TOOLS}
  COMMENT "Publishing the page into ${MS_WEB_PUBLISH_DIR}"
  VERBATIM)
add_custom_target(ms_web_publish ALL DEPENDS ${CMAKE_BINARY_DIR}/publish.stamp)
