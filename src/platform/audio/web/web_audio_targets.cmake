# The page's sound backend: Web Audio through calls of its own (EM_JS), so that the page's
# runtime carries no sound library. Only the browser build has it.
# Included from src/CMakeLists.txt, so paths are relative to src/.
if(NOT EMSCRIPTEN)
  return()
endif()
file(GLOB MS_AUDIO_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(ms_audio_web STATIC ${MS_AUDIO_WEB_SOURCES})
target_link_libraries(ms_audio_web PUBLIC ms_platform PRIVATE ms_warnings)
