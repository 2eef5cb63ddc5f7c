# corvane_icu_data_beside(target): on Windows, the ICU data file the program
# ships, copied beside the test program (which is built in this folder), and
# the test that loads it before any test reads a zone: the statically linked
# ICU has no built-in data.
function(corvane_icu_data_beside target)
  if(NOT WIN32)
    return()
  endif()
  string(REGEX MATCH "^[0-9]+" major "${ICU_VERSION}")
  file(COPY ${CORVANE_WINDOWS_PREFIX}/share/icu/icudt${major}l.dat
       DESTINATION ${CMAKE_CURRENT_BINARY_DIR})
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/icu_data_win_test.cpp)
endfunction()
