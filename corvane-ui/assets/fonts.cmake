# Turns the installed font files into byte arrays at build time. The fonts
# come from Debian packages (fonts-inter, fonts-jetbrains-mono) and from the
# pinned npm package @phosphor-icons/web (package.json + package-lock.json
# here, installed by scripts/setup); no font file is kept in the repository.
# They are read on the build machine, also when cross-building for Windows.

set(CORVANE_ASSETS_DIR ${CMAKE_CURRENT_LIST_DIR})

find_file(CORVANE_FONT_INTER NAMES Inter-Regular.otf Inter-Regular.ttf
  PATHS /usr/share/fonts/opentype/inter /usr/share/fonts/truetype/inter NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(CORVANE_FONT_JETBRAINS_MONO NAMES JetBrainsMono-Regular.ttf
  PATHS /usr/share/fonts/truetype/jetbrains-mono NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set(CORVANE_FONT_PHOSPHOR
  ${CORVANE_ASSETS_DIR}/node_modules/@phosphor-icons/web/src/regular/Phosphor.ttf)

if(NOT CORVANE_FONT_INTER)
  message(FATAL_ERROR "Inter-Regular.otf not found: install the Debian package fonts-inter (scripts/setup)")
endif()
if(NOT CORVANE_FONT_JETBRAINS_MONO)
  message(FATAL_ERROR "JetBrainsMono-Regular.ttf not found: install the Debian package fonts-jetbrains-mono (scripts/setup)")
endif()
if(NOT EXISTS ${CORVANE_FONT_PHOSPHOR})
  message(FATAL_ERROR "${CORVANE_FONT_PHOSPHOR} not found: run scripts/setup, which installs "
                      "@phosphor-icons/web from corvane-ui/assets/package-lock.json")
endif()

# corvane_embed_fonts(target): adds one generated source per font to
# `target`, each defining corvane::fonts::<symbol> and <symbol>_size
# (declared in embedded_fonts.h).
function(corvane_embed_fonts target)
  set(fonts
    "inter|${CORVANE_FONT_INTER}"
    "jetbrains_mono|${CORVANE_FONT_JETBRAINS_MONO}"
    "phosphor|${CORVANE_FONT_PHOSPHOR}")
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/embedded_fonts)
  foreach(entry IN LISTS fonts)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 symbol)
    list(GET parts 1 path)
    set(out ${out_dir}/font_${symbol}.cpp)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${path} -DOUTPUT=${out} -DSYMBOL=${symbol}
              -P ${CORVANE_ASSETS_DIR}/embed_file.cmake
      DEPENDS ${path} ${CORVANE_ASSETS_DIR}/embed_file.cmake
      COMMENT "Embedding font ${symbol}"
      VERBATIM)
    target_sources(${target} PRIVATE ${out})
  endforeach()
endfunction()
