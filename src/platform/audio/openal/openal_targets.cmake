# The native sound backend, OpenAL Soft (libopenal-dev), kept out of ms_platform so that
# headless binaries need no sound library (the page has its own, ../web).
# Included from src/CMakeLists.txt after the GL targets, so paths are relative to src/.
if(EMSCRIPTEN)
  return()
endif()
file(GLOB MS_AUDIO_OPENAL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(ms_audio_openal STATIC ${MS_AUDIO_OPENAL_SOURCES})
target_link_libraries(ms_audio_openal PUBLIC ms_platform PRIVATE ms_warnings)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MS_OPENAL REQUIRED IMPORTED_TARGET openal)
target_link_libraries(ms_audio_openal PUBLIC PkgConfig::MS_OPENAL)

# The window host plays through it.
target_link_libraries(ms_app_desktop PUBLIC ms_audio_openal)
