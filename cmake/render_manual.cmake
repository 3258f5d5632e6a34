# Renders the manual page as the plain text that the DOS and Windows zips
# carry (QUENDIX.TXT):
#   cmake -DGROFF=... -DPAGE=man/quendix.1 -DTEXT=out.txt -P render_manual.cmake
# ASCII only, CR LF line ends, no hyphenation (HY=0), lines not adjusted,
# and the examples of DOS and Windows (manual_as_text.tmac). A character
# groff cannot show in ASCII is an error, not a gap in the text.
execute_process(
  COMMAND ${GROFF} -man -Tascii -P-cbou -rHY=0 -ww
    ${CMAKE_CURRENT_LIST_DIR}/manual_as_text.tmac ${PAGE}
  OUTPUT_VARIABLE text
  ERROR_VARIABLE warnings
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff could not render ${PAGE} as ASCII:\n${warnings}")
endif()
if(text MATCHES "[^\n -~]")
  message(FATAL_ERROR "the text of ${PAGE} is not plain ASCII")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
