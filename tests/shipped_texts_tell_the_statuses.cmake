# Every text that ships says the exit statuses that the program gives,
# and every batch file in them acts on them:
#   cmake -DQUENDIX=<program> -DEXAMPLE=<SFUSERS.DAT> -DGROFF=<groff>
#     -DPAGE=<manual page> -DTEXTS=<text>;... -P shipped_texts_tell_the_statuses.cmake
# It runs the program to a success, to a SpitFire file that is not found
# and to a failure report, and reads in each text (the manual page as
# rendered, the program's --help, and every file of TEXTS) the list of
# statuses under its heading "EXIT STATUS" or "Exit status". Each entry
# of that list starts with a status; an entry that speaks of "every user"
# must give the status of success, one that speaks of "not found" that of
# the not-found run, one that speaks of a "failure report" that of the
# failure, and each of the three must be there.
# Each text of the zips (a file of TEXTS named *.TXT) holds at least one
# batch file, from "@ECHO OFF" to ":END", which is followed for each
# status as its system's command interpreter would follow it: only the
# run that ended with the status of success may reach the line it echoes
# then. On Windows that includes the negative ERRORLEVEL of Ctrl-C.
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

# The program's own help.
execute_process(COMMAND ${QUENDIX} --help
  OUTPUT_FILE ${work}/help.txt RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${QUENDIX} --help failed")
endif()

# The Linux manual page as a reader sees it.
execute_process(COMMAND ${GROFF} -man -Tutf8 -P-cbou ${PAGE}
  OUTPUT_FILE ${work}/manual-page.txt RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "groff could not render ${PAGE}")
endif()

# Lines of text as a list, into lines_var: line ends, and the characters
# that mean something to a list (its separator, and the backslash and
# brackets that can hide one), made plain.
function(lines_of text lines_var)
  file(READ ${text} content)
  string(REPLACE "\r" "" content "${content}")
  string(REPLACE ";" "," content "${content}")
  string(REPLACE "\\" "/" content "${content}")
  string(REPLACE "[" "(" content "${content}")
  string(REPLACE "]" ")" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(${lines_var} "${lines}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(text ${work}/manual-page.txt ${work}/help.txt ${TEXTS})
  lines_of(${text} lines)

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

# follow_batch(<batch> <status> <windows> <echoed_var> <fault_var>): the
# lines that the batch file (a list of its lines) echoes when the program
# it runs ends with status, into echoed_var, as cmd.exe (windows ON) or
# DOS's COMMAND.COM follows it: IF ERRORLEVEL n holds for n and every
# higher status, NOT turns it round, and only cmd.exe knows %ERRORLEVEL%.
# A line that neither knows, or one that this does not follow, is put
# into fault_var.
function(follow_batch batch status windows echoed_var fault_var)
  set(echoed "")
  set(fault "")
  set(level "")
  list(LENGTH batch count)
  set(at 0)
  set(steps 0)
  while(at LESS count AND fault STREQUAL "")
    list(GET batch ${at} line)
    math(EXPR at "${at} + 1")
    math(EXPR steps "${steps} + 1")
    if(steps GREATER 200)
      set(fault "it runs on without end")
      break()
    endif()
    string(STRIP "${line}" line)
    set(jump "")
    if(line STREQUAL "@ECHO OFF" OR line MATCHES "^:" OR line STREQUAL "")
      continue()
    elseif(line MATCHES "^(quendix|QUENDIX)( |$)")
      set(level ${status})
    elseif(line MATCHES "^ECHO (.*)$")
      list(APPEND echoed "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^GOTO ([A-Za-z0-9_]+)$")
      set(jump ${CMAKE_MATCH_1})
    elseif(level STREQUAL "")
      set(fault "it tests an ERRORLEVEL before the program ran: ${line}")
    elseif(line MATCHES "^IF (NOT )?ERRORLEVEL (-?[0-9]+) GOTO ([A-Za-z0-9_]+)$")
      set(holds OFF)
      if(NOT level LESS ${CMAKE_MATCH_2})
        set(holds ON)
      endif()
      if(CMAKE_MATCH_1)
        if(holds)
          set(holds OFF)
        else()
          set(holds ON)
        endif()
      endif()
      if(holds)
        set(jump ${CMAKE_MATCH_3})
      endif()
    elseif(windows AND line MATCHES "^IF %ERRORLEVEL% (EQU|NEQ) (-?[0-9]+) GOTO ([A-Za-z0-9_]+)$")
      set(equal OFF)
      if(level EQUAL ${CMAKE_MATCH_2})
        set(equal ON)
      endif()
      if((CMAKE_MATCH_1 STREQUAL "EQU" AND equal) OR
         (CMAKE_MATCH_1 STREQUAL "NEQ" AND NOT equal))
        set(jump ${CMAKE_MATCH_3})
      endif()
    else()
      set(fault "a line that is not followed here: ${line}")
    endif()
    if(NOT jump STREQUAL "")
      # The label, which the text may indent.
      set(target -1)
      set(index 0)
      foreach(candidate IN LISTS batch)
        string(STRIP "${candidate}" candidate)
        if(candidate STREQUAL ":${jump}")
          set(target ${index})
          break()
        endif()
        math(EXPR index "${index} + 1")
      endforeach()
      if(target EQUAL -1)
        set(fault "GOTO ${jump}, a label that it lacks")
      else()
        set(at ${target})
      endif()
    endif()
  endwhile()
  if(level STREQUAL "" AND fault STREQUAL "")
    set(fault "it does not run the program")
  endif()
  set(${echoed_var} "${echoed}" PARENT_SCOPE)
  set(${fault_var} "${fault}" PARENT_SCOPE)
endfunction()

# The statuses a batch file can meet: those the program gave above, a
# stop's, and on Windows the ERRORLEVEL of Ctrl-C (0xC000013A). On DOS a
# Ctrl-C leaves ERRORLEVEL 0, as success does, and the texts say so.
set(stop 255)
set(windows_ctrl_c -1073741510)
foreach(text ${TEXTS})
  if(NOT text MATCHES "[.]TXT$")
    continue()
  endif()
  set(windows OFF)
  set(statuses ${not_found} ${failure} ${stop})
  if(text MATCHES "/windows/")
    set(windows ON)
    list(APPEND statuses ${windows_ctrl_c})
  endif()
  lines_of(${text} lines)
  set(batches 0)
  set(batch "")
  set(in_batch OFF)
  foreach(line IN LISTS lines)
    if(line MATCHES "^ *@ECHO OFF$")
      set(in_batch ON)
      set(batch "")
    endif()
    if(in_batch)
      list(APPEND batch "${line}")
      if(line MATCHES "^ *:END$")
        set(in_batch OFF)
        math(EXPR batches "${batches} + 1")
        follow_batch("${batch}" ${success} ${windows} converted fault)
        list(LENGTH converted lines_echoed)
        if(NOT fault STREQUAL "")
          string(APPEND faults "${text}: batch file ${batches}: ${fault}\n")
          continue()
        elseif(NOT lines_echoed EQUAL 1)
          string(APPEND faults "${text}: batch file ${batches} echoes ${lines_echoed} lines after a success: ${converted}\n")
          continue()
        endif()
        foreach(status ${statuses})
          follow_batch("${batch}" ${status} ${windows} echoed fault)
          if(NOT fault STREQUAL "")
            string(APPEND faults "${text}: batch file ${batches}: ${fault}\n")
          elseif(echoed STREQUAL "" OR "${converted}" IN_LIST echoed)
            string(APPEND faults "${text}: batch file ${batches}, after ERRORLEVEL ${status}, says \"${echoed}\", not what went wrong\n")
          endif()
        endforeach()
      endif()
    endif()
  endforeach()
  if(batches EQUAL 0)
    string(APPEND faults "${text}: it has no batch file from @ECHO OFF to :END\n")
  endif()
endforeach()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "${faults}")
endif()
