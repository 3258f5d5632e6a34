# Renders the manual page as the plain text QUENDIX.TXT of a zip, in the
# words of one system (the page's register of that name set to 1):
#   cmake -DGROFF=... -DPAGE=quendix.1 -DSYSTEM=dos|windows -DTEXT=out.txt
#     -P render_manual.cmake
# ASCII only, CR LF line ends, no hyphenation (HY=0), lines not adjusted,
# the title line of manual_as_text.tmac (which redefines macros of
# an-old.tmac, so that is loaded first, not andoc.tmac). A character
# groff cannot show in ASCII is an error, not a gap in the text.
if(NOT SYSTEM MATCHES "^(dos|windows)$")
  message(FATAL_ERROR "SYSTEM is dos or windows, not \"${SYSTEM}\"")
endif()
execute_process(
  COMMAND ${GROFF} -m an-old -Tascii -P-cbou -rHY=0 -r${SYSTEM}=1 -ww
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
# The empty lines where the footer would stand, and blanks at line ends.
string(REGEX REPLACE " +\n" "\n" text "${text}")
string(REGEX REPLACE "\n\n+$" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
