# The browser build: the same sources compiled by em++ into the page's merge-squad.js, .wasm
# and .data, published with the page into build/web/ (tools/web/web_page.cmake). Included
# from the top-level CMakeLists.txt only when the Emscripten toolchain is in use (the "web"
# preset), before the source folders, so that the package look-ups there find em++'s own
# libraries instead of the machine's.

# Tests and benchmarks stay native.
set(MS_TESTS OFF)
set(MS_BENCH OFF)

# em++ does not search /usr/include and breaks when told to, so the header-only libraries
# the sources use are offered through a folder of links to them.
set(MS_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${MS_WEB_HEADERS})
foreach(lib nlohmann stb utf8cpp glm)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${MS_WEB_HEADERS}/${lib} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${MS_WEB_HEADERS})

# find_package(nlohmann_json) in src/ then finds this stand-in, whose target adds nothing
# (the headers come from the folder above).
set(nlohmann_json_DIR ${CMAKE_SOURCE_DIR}/tools/web/cmake CACHE PATH "" FORCE)

# pkg-config answers from em++'s sysroot (GL ES 2, EGL) and from tools/web/pkgconfig
# (GLFW, built into em++), never from the machine's own libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_SOURCE_DIR}/tools/web/pkgconfig:${EMSCRIPTEN_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# em++ runs node's JavaScript optimizer when linking at -O1 and above; Debian keeps the
# modules it needs (acorn) in /usr/share/nodejs. The optimised builds also minify the
# runtime's JavaScript with the Closure compiler, which Debian's em++ does not bring: it
# comes from npm with the browser tests' packages (web/package.json, `make web-build`
# installs them first) and is named to em++ through its EM_CLOSURE_COMPILER setting.
set(MS_CLOSURE_COMPILER ${CMAKE_SOURCE_DIR}/web/node_modules/.bin/google-closure-compiler)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT EXISTS ${MS_CLOSURE_COMPILER})
  message(FATAL_ERROR "${MS_CLOSURE_COMPILER} is missing: run npm ci in web/ (make web-build does)")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
    EM_CLOSURE_COMPILER=${MS_CLOSURE_COMPILER})

# Every configuration but Debug (which keeps names and assertions for the browser's
# debugger) is optimised for size with link-time optimisation: -Os made a fifth less wasm
# than -O2 (180 KB against 224 KB brotli) for about 10 ms more to the first frame, and -Oz
# 4 KB less again; the first frame came no later (first visits of both builds in turn).
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-Oz;-flto>")
# libc++'s std::function in its smaller form: a table of a few plain functions for each kind of
# callable instead of a class with eight virtual ones (5.7 KB less wasm, 0.8 KB of brotli). It
# changes only how our own std::function objects are laid out; none crosses into the
# prebuilt libraries.
add_compile_definitions(_LIBCPP_ABI_OPTIMIZED_FUNCTION)
add_link_options("$<$<NOT:$<CONFIG:Debug>>:-Oz;-flto>")

include(${CMAKE_SOURCE_DIR}/tools/web/web_page.cmake)
