# Renders the manual page as plain UTF-8 text, for the Windows package:
#   cmake -DGROFF=... -DPAGE=quendix.1 -DTEXT=quendix.txt -P render_manual.cmake
execute_process(
  COMMAND ${GROFF} -man -Tutf8 -P-cbou ${PAGE}
  OUTPUT_FILE ${TEXT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "groff could not render ${PAGE}")
endif()
