# Every text that ships says the exit statuses that the program gives:
#   cmake -DQUENDIX=<program> -DEXAMPLE=<SFUSERS.DAT> -DGROFF=<groff>
#     -DPAGE=<manual page> -DTEXTS=<text>;... -P shipped_texts_tell_the_statuses.cmake
# It runs the program to a success, to a SpitFire file that is not found
# and to a failure report, and reads in each text (the manual page as
# rendered, and every file of TEXTS) the list of statuses under its
# heading "EXIT STATUS" or "Exit status". Each entry of that list starts
# with a status; an entry that speaks of "every user" must give the
# status of success, one that speaks of "not found" that of the
# not-found run, one that speaks of a "failure report" that of the
# failure, and each of the three must be there.
cmake_minimum_required(VERSION 3.25)

set(work ${CMAKE_CURRENT_BINARY_DIR}/statuses)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/simplex)
file(COPY ${EXAMPLE} DESTINATION ${work})

# status_of(<name> <answers> <expected output>): runs the program with the
# two answers, checks that its output holds what shows that the run went
# the way meant, and sets <name> to its exit status.
function(status_of name answers expected)
  file(WRITE ${work}/answers "${answers}")
  execute_process(COMMAND ${QUENDIX}
    WORKING_DIRECTORY ${work}
    INPUT_FILE ${work}/answers
    OUTPUT_VARIABLE out ERROR_VARIABLE err
    RESULT_VARIABLE status)
  if(NOT "${out}${err}" MATCHES "${expected}")
    message(FATAL_ERROR "the ${name} run did not show \"${expected}\":\n${out}${err}")
  endif()
  set(${name} ${status} PARENT_SCOPE)
endfunction()

status_of(success "SFUSERS.DAT\nsimplex\n" "     12 ED")
status_of(not_found "NOSUCH.DAT\nsimplex\n" "I couldn't find: NOSUCH.DAT")
status_of(failure "SFUSERS.DAT\nnowhere\n" "run-time error F6416")
message(STATUS "statuses: success ${success}, not found ${not_found}, failure ${failure}")

# The Linux manual page as a reader sees it.
execute_process(COMMAND ${GROFF} -man -Tutf8 -P-cbou ${PAGE}
  OUTPUT_FILE ${work}/manual-page.txt RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "groff could not render ${PAGE}")
endif()

set(faults "")
foreach(text ${work}/manual-page.txt ${TEXTS})
  file(READ ${text} content)
  # Lines as a list: line ends, and the characters that mean something
  # to a list (its separator, and the backslash and brackets that can
  # hide one), made plain.
  string(REPLACE "\r" "" content "${content}")
  string(REPLACE ";" "," content "${content}")
  string(REPLACE "\\" "/" content "${content}")
  string(REPLACE "[" "(" content "${content}")
  string(REPLACE "]" ")" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")

  # The status list: from its heading to the next heading (a man page's
  # line in capitals, a Markdown heading, or the underline of a plain
  # text's), its entries each a status and the text after it, with the
  # indented lines that follow.
  set(in_section OFF)
  set(entries "")
  set(entry "")
  foreach(line IN LISTS lines)
    if(NOT in_section)
      string(TOUPPER "${line}" upper)
      if(upper MATCHES "^[# ]*EXIT STATUS")
        set(in_section ON)
        set(heading_underline ON)
      endif()
      continue()
    endif()
    if(line MATCHES "^[-=]+$" AND heading_underline)
      set(heading_underline OFF)
      continue()
    endif()
    set(heading_underline OFF)
    if(line MATCHES "^#" OR line MATCHES "^[A-Z][A-Z ]+$" OR line MATCHES "^[-=]+$")
      break()
    endif()
    if(line MATCHES "^[ |]*([0-9]+)[ |]+(.+)$")
      list(APPEND entries "${entry}")
      set(entry "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
    elseif(line MATCHES "^ +[^ ]" AND NOT entry STREQUAL "")
      set(entry "${entry} ${line}")
    else()
      list(APPEND entries "${entry}")
      set(entry "")
    endif()
  endforeach()
  list(APPEND entries "${entry}")
  list(FILTER entries EXCLUDE REGEX "^$")

  set(phrase_success "every user")
  set(phrase_not_found "not found")
  set(phrase_failure "failure report")
  set(found "")
  foreach(entry IN LISTS entries)
    string(REGEX MATCH "^[0-9]+" status "${entry}")
    string(TOLOWER "${entry}" words)
    string(REGEX REPLACE "[ \t]+" " " words "${words}")
    foreach(case success not_found failure)
      if(words MATCHES "${phrase_${case}}")
        list(APPEND found ${case})
        if(NOT status EQUAL ${${case}})
          string(APPEND faults "${text}: status ${status} for \"${phrase_${case}}\", the program gives ${${case}}: ${entry}\n")
        endif()
      endif()
    endforeach()
  endforeach()
  set(run_success "a run that converts every user")
  set(run_not_found "a SpitFire file that is not found")
  set(run_failure "a failure report")
  foreach(case success not_found failure)
    if(NOT case IN_LIST found)
      string(APPEND faults "${text}: its exit statuses do not say what ${run_${case}} gives\n")
    endif()
  endforeach()
endforeach()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "${faults}")
endif()
