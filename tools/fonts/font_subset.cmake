# The UI font: Debian's WenQuanYi Micro Hei cut down to the glyphs in ui_glyphs.txt, written
# into the asset folder as fonts/ui.ttf. The renderer bakes its atlas from that file.
set(MS_FONT_SOURCE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(MS_FONT_GLYPHS ${CMAKE_CURRENT_LIST_DIR}/ui_glyphs.txt)
set(MS_UI_FONT ${MS_ASSET_DIR}/fonts/ui.ttf)

# fontTools comes from the distribution's python3-fonttools; a python3 earlier on PATH
# (a virtual environment, pyenv) may not have it, so look for an interpreter that does.
if(NOT MS_FONTTOOLS_PYTHON)
  foreach(candidate /usr/bin/python3 python3)
    find_program(_ms_python NAMES ${candidate} NO_CACHE)
    if(_ms_python)
      execute_process(COMMAND ${_ms_python} -c "import fontTools.subset"
                      RESULT_VARIABLE _ms_ft OUTPUT_QUIET ERROR_QUIET)
      if(_ms_ft EQUAL 0)
        set(MS_FONTTOOLS_PYTHON ${_ms_python} CACHE FILEPATH "python3 with fontTools, for the UI font subset")
        break()
      endif()
    endif()
    unset(_ms_python)
  endforeach()
endif()
if(NOT MS_FONTTOOLS_PYTHON)
  message(FATAL_ERROR "No python3 with fontTools found: run scripts/deps.sh (python3-fonttools)")
endif()
if(NOT EXISTS ${MS_FONT_SOURCE})
  message(FATAL_ERROR "${MS_FONT_SOURCE} is missing: run scripts/deps.sh (fonts-wqy-microhei)")
endif()

add_custom_command(
  OUTPUT ${MS_UI_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MS_ASSET_DIR}/fonts
  COMMAND ${MS_FONTTOOLS_PYTHON} -m fontTools.subset ${MS_FONT_SOURCE} --font-number=0
          --unicodes-file=${MS_FONT_GLYPHS} --output-file=${MS_UI_FONT}
          --layout-features= --no-hinting --drop-tables+=FFTM
  DEPENDS ${MS_FONT_GLYPHS} ${MS_FONT_SOURCE}
  COMMENT "Cutting the UI font down to the game's glyphs"
  VERBATIM)
add_custom_target(ms_ui_font ALL DEPENDS ${MS_UI_FONT})
