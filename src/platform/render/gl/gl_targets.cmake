# The GL backends, kept out of ms_platform so that headless binaries need no GL at all:
#   ms_render_gl      the GL ES 2 renderer (native and web share its source)
#   ms_app_offscreen  pictures without a display: EGL surfaceless + PNG (libpng)
#   ms_app_desktop    the native window: GLFW with a GL ES 2 context
# Included from src/CMakeLists.txt, so paths are relative to src/.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MS_GLES2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(MS_EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(MS_GLFW REQUIRED IMPORTED_TARGET glfw3)
# The window keeps the screen awake through the session bus and the X server.
if(NOT EMSCRIPTEN)
  pkg_check_modules(MS_SCREEN_AWAKE REQUIRED IMPORTED_TARGET dbus-1 x11 xscrnsaver)
endif()
# The browser build has no offscreen pictures (the page's own screenshot answers instead).
if(NOT EMSCRIPTEN)
  pkg_check_modules(MS_PNG REQUIRED IMPORTED_TARGET libpng)
endif()

include(${CMAKE_SOURCE_DIR}/tools/fonts/font_subset.cmake)

file(GLOB MS_RENDER_GL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(ms_render_gl STATIC ${MS_RENDER_GL_SOURCES})
target_link_libraries(ms_render_gl PUBLIC ms_platform PkgConfig::MS_GLES2 PRIVATE ms_warnings)
add_dependencies(ms_render_gl ms_ui_font)

file(GLOB MS_APP_OFFSCREEN_SOURCES CONFIGURE_DEPENDS platform/app/offscreen/*.cpp)
add_library(ms_app_offscreen STATIC ${MS_APP_OFFSCREEN_SOURCES})
target_link_libraries(ms_app_offscreen PUBLIC ms_render_gl PkgConfig::MS_EGL PRIVATE ms_warnings)
if(TARGET PkgConfig::MS_PNG)
  target_link_libraries(ms_app_offscreen PRIVATE PkgConfig::MS_PNG)
endif()

file(GLOB MS_APP_DESKTOP_SOURCES CONFIGURE_DEPENDS platform/app/desktop/*.cpp)
add_library(ms_app_desktop STATIC ${MS_APP_DESKTOP_SOURCES})
target_link_libraries(ms_app_desktop PUBLIC ms_render_gl PkgConfig::MS_GLFW PRIVATE ms_warnings)
if(TARGET PkgConfig::MS_SCREEN_AWAKE)
  target_link_libraries(ms_app_desktop PRIVATE PkgConfig::MS_SCREEN_AWAKE)
endif()
