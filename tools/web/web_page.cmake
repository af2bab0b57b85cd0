# The page's program: the browser host (src/platform/app/web), the game and the driver's
# command handling, linked into merge-squad.js + .wasm, with the asset folder packed into
# merge-squad.data. index.html and the page's script come from web/. Everything the page
# needs lands in the build folder's top (build/web/), which tools/web/serve.mjs serves.
# Targets named here are defined later by src/ and tools/; linking resolves at generation.
set(MS_WEB_PAGE_DIR ${CMAKE_BINARY_DIR})

# The driver comes as sources rather than as ms_tools, which takes the native offscreen
# renderer (EGL) for its screenshots; the page answers those itself (page_screenshot.cpp).
# Its command-line front end stays native.
file(GLOB MS_WEB_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/app/web/*.cpp ${CMAKE_SOURCE_DIR}/tools/web/*.cpp
  ${CMAKE_SOURCE_DIR}/tools/driver/*.cpp ${CMAKE_SOURCE_DIR}/tools/replay/replay_recorder.cpp)
list(FILTER MS_WEB_SOURCES EXCLUDE REGEX "/tools/driver/(headless_main|command_runner)\\.cpp$")
add_executable(merge-squad-web ${MS_WEB_SOURCES})
set_target_properties(merge-squad-web PROPERTIES
  OUTPUT_NAME merge-squad SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${MS_WEB_PAGE_DIR})
target_include_directories(merge-squad-web PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(merge-squad-web PRIVATE ms_app ms_render_gl ms_audio_openal ms_warnings)
add_dependencies(merge-squad-web ms_assets ms_ui_font)

target_link_options(merge-squad-web PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sEXPORTED_FUNCTIONS=_main,_ms_command,_ms_replay
  -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--preload-file ${MS_ASSET_DIR}@/assets"
  $<$<CONFIG:Debug>:-sASSERTIONS=2>)

# The page around the program, copied on every build (an edited page needs no relink).
add_custom_target(ms_web_page_files
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/merge-squad-page.js ${MS_WEB_PAGE_DIR}
  COMMENT "Copying the page into ${MS_WEB_PAGE_DIR}"
  VERBATIM)
add_dependencies(merge-squad-web ms_web_page_files)

# The data file is packed at link time: a changed asset must link the page again.
file(GLOB_RECURSE MS_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET merge-squad-web APPEND PROPERTY LINK_DEPENDS ${MS_WEB_CONTENT} ${MS_UI_FONT})
