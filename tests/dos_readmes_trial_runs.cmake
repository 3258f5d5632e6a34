# The trial run of each DOS README.TXT, followed as it stands, converts
# the example and leaves the disk as it found it:
#   cmake -DQUENDIX=<program> -DEXAMPLE=<SFUSERS.DAT>
#     -DREADMES=<README.TXT of the DOS zip>;<README.TXT of the FreeDOS package>
#     -P dos_readmes_trial_runs.cmake
# The section "A trial run first" of each shows its commands at a prompt,
# "  C:\QUENDIX> MD TRIAL", and the program's two questions with their
# answers. They are followed here on a folder that stands for drive C:,
# as DOS's command interpreter would follow them, strictly: the prompt
# must be the directory that the commands before it made current; MD, CD,
# COPY, DEL and RD take no switch and no wildcard (so no RD /S, no
# DEL *.*, which asks a question); DEL takes a file that is there, RD an
# empty directory that is not the current one or above it. QUENDIX runs
# this build's program there with the two answers. Afterwards drive C:
# must hold what it held before: the zip unpacked where the README of
# the DOS zip says, the FreeDOS package installed in C:\FDOS, its
# %DOSDIR%.
cmake_minimum_required(VERSION 3.25)

set(work ${CMAKE_CURRENT_BINARY_DIR}/dos-trial-runs)

# The folder of drive C: that the DOS path stands for (its backslashes
# written as |), into host_var; a path is absolute (C:|X, |X) or relative
# to the current directory.
function(host_path path current host_var)
  string(REPLACE "%DOSDIR%" "C:|FDOS" path "${path}")
  string(TOUPPER "${path}" path)
  if(path MATCHES "^C:(.*)$")
    set(path "${CMAKE_MATCH_1}")
  endif()
  if(NOT path MATCHES "^[|]")
    set(path "${current}|${path}")
  endif()
  string(REPLACE "|" "/" path "${path}")
  string(REGEX REPLACE "/+" "/" path "${path}")
  string(REGEX REPLACE "/$" "" path "${path}")
  set(${host_var} "${drive}${path}" PARENT_SCOPE)
endfunction()

# Every file and directory on drive C:, one a line, into var.
function(drive_listing var)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${drive}"
    "${drive}/*")
  list(SORT entries)
  set(${var} "${entries}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(readme ${READMES})
  # Its lines as a list, a backslash written as | (at a line's end it
  # would hide the list's separator), and so in every DOS path below.
  file(READ "${readme}" text)
  string(REPLACE "\r" "" lines "${text}")
  string(REPLACE ";" "," lines "${lines}")
  string(REPLACE "\\" "|" lines "${lines}")
  string(REPLACE "\n" ";" lines "${lines}")
  set(drive ${work}/drive)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${drive})
  if(text MATCHES "FDINST INSTALL")
    # The FreeDOS package, installed.
    file(MAKE_DIRECTORY ${drive}/FDOS/BIN ${drive}/FDOS/DOC/QUENDIX)
    file(WRITE ${drive}/FDOS/BIN/QUENDIX.COM "")
    file(COPY ${EXAMPLE} ${readme} DESTINATION ${drive}/FDOS/DOC/QUENDIX)
  else()
    # The DOS zip, unpacked into C:\QUENDIX.
    file(MAKE_DIRECTORY ${drive}/QUENDIX)
    file(WRITE ${drive}/QUENDIX/QUENDIX.COM "")
    file(COPY ${EXAMPLE} ${readme} DESTINATION ${drive}/QUENDIX)
  endif()
  drive_listing(before)

  # The section: from its heading to the underline of the next one.
  set(section "")
  set(in_section OFF)
  foreach(line IN LISTS lines)
    if(line MATCHES "^A trial run first")
      set(in_section ON)
    elseif(in_section AND line MATCHES "^-+$" AND NOT section STREQUAL "")
      break()
    elseif(in_section AND NOT line MATCHES "^-+$")
      list(APPEND section "${line}")
    endif()
  endforeach()
  set(answers "")
  set(directory "")
  foreach(line IN LISTS section)
    if(line MATCHES "^ +Enter [^:]+: (.+)$")
      string(APPEND answers "${CMAKE_MATCH_1}\n")
      set(directory "${CMAKE_MATCH_1}")  # the second answer, in the end
    endif()
  endforeach()

  set(commands 0)
  set(current "")  # the root of C:, until the first prompt names another
  set(fault "")
  set(converted OFF)
  foreach(line IN LISTS section)
    if(NOT line MATCHES "^  C:([^>]*)> (.*)$")
      continue()
    endif()
    set(prompt "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" command)
    math(EXPR commands "${commands} + 1")
    if(prompt STREQUAL "|")
      set(prompt "")
    endif()
    if(commands EQUAL 1)
      set(current "${prompt}")  # where the README has the reader begin
    endif()
    if(NOT prompt STREQUAL current)
      set(fault "\"${command}\" is shown at the prompt C:${prompt}|>, but C:${current}| is current")
      break()
    endif()
    if(command MATCHES "[*?]| /")
      set(fault "\"${command}\" has a wildcard or a switch")
      break()
    endif()
    if(NOT command MATCHES "^([A-Z]+)( +(.*))?$")
      set(fault "\"${command}\" is not a command followed here")
      break()
    endif()
    set(verb "${CMAKE_MATCH_1}")
    string(REGEX REPLACE " +" ";" arguments "${CMAKE_MATCH_3}")
    list(LENGTH arguments count)
    host_path(. "${current}" here)
    if(count GREATER 0)
      list(GET arguments 0 first)
      host_path("${first}" "${current}" target)
    endif()
    if(verb STREQUAL "MD" AND count EQUAL 1)
      if(EXISTS "${target}")
        set(fault "\"${command}\": it is there already")
        break()
      endif()
      file(MAKE_DIRECTORY "${target}")
    elseif(verb STREQUAL "CD" AND count EQUAL 1)
      if(NOT IS_DIRECTORY "${target}")
        set(fault "\"${command}\": no such directory")
        break()
      endif()
      string(LENGTH "${drive}" root_length)
      string(SUBSTRING "${target}" ${root_length} -1 current)
      string(REPLACE "/" "|" current "${current}")
    elseif(verb STREQUAL "COPY" AND (count EQUAL 1 OR count EQUAL 2))
      set(into "${here}")
      if(count EQUAL 2)
        list(GET arguments 1 second)
        host_path("${second}" "${current}" into)
      endif()
      if(NOT EXISTS "${target}" OR IS_DIRECTORY "${target}" OR
         NOT IS_DIRECTORY "${into}")
        set(fault "\"${command}\": no such file, or nowhere to copy it")
        break()
      endif()
      file(COPY "${target}" DESTINATION "${into}")
    elseif(verb STREQUAL "DEL" AND count EQUAL 1)
      if(NOT EXISTS "${target}" OR IS_DIRECTORY "${target}")
        set(fault "\"${command}\": no such file")
        break()
      endif()
      file(REMOVE "${target}")
    elseif(verb STREQUAL "RD" AND count EQUAL 1)
      file(GLOB inside "${target}/*")
      string(FIND "${here}/" "${target}/" above)
      if(NOT IS_DIRECTORY "${target}" OR NOT inside STREQUAL "" OR
         above EQUAL 0)
        set(fault "\"${command}\": not an empty directory below the current one")
        break()
      endif()
      file(REMOVE_RECURSE "${target}")
    elseif(verb STREQUAL "QUENDIX" AND count EQUAL 0)
      file(WRITE ${work}/answers "${answers}")
      execute_process(COMMAND ${QUENDIX}
        WORKING_DIRECTORY "${here}"
        INPUT_FILE ${work}/answers
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
      host_path("${directory}" "${current}" written)
      set(written "${written}/USERLIST.BBS")
      set(size 0)
      if(EXISTS "${written}")
        file(SIZE "${written}" size)
      endif()
      if(NOT status EQUAL 0 OR NOT size EQUAL 1824)
        set(fault "\"${command}\" with the answers ${answers}ended with status ${status} and ${size} bytes in ${directory}|USERLIST.BBS:\n${out}${err}")
        break()
      endif()
      set(converted ON)
    else()
      set(fault "\"${command}\" is not a command followed here")
      break()
    endif()
  endforeach()
  if(fault STREQUAL "" AND NOT converted)
    set(fault "its trial run does not run QUENDIX")
  endif()
  if(NOT fault STREQUAL "")
    string(APPEND faults "${readme}: ${fault}\n")
    continue()
  endif()
  drive_listing(after)
  if(NOT after STREQUAL before)
    string(APPEND faults "${readme}: after its trial run drive C: holds ${after}; before it, ${before}\n")
  endif()
endforeach()

if(NOT faults STREQUAL "")
  string(REPLACE "|" "\\" faults "${faults}")
  message(FATAL_ERROR "${faults}")
endif()
