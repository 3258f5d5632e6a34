# Checks a built DOS .COM: loaded where DOS loads it, it ends within its
# segment, and its first bytes, the guard that the end of a run checks,
# combine by exclusive or to the guard's checksum (all from
# src/platform/dos/dos_layout.h).
#   cmake -DCOM=QUENDIX.COM.new [-DNAME=QUENDIX.COM] -P dos_check_com.cmake
# NAME is the name the file takes once checked, which the failures name.
include(${CMAKE_CURRENT_LIST_DIR}/dos_layout.cmake)
dos_layout(DOS_GUARD_SIZE guard_size)
dos_layout(DOS_GUARD_CHECKSUM checksum)
dos_layout(DOS_PROGRAM_START start)
dos_layout(DOS_SEGMENT_TOP top)
if(NOT NAME)
  set(NAME ${COM})
endif()
file(SIZE ${COM} size)
math(EXPR room "${top} - ${start}")
if(size GREATER room)
  message(FATAL_ERROR "${NAME}: ${size} bytes, more than the ${room} of its segment")
endif()
file(READ ${COM} guard LIMIT ${guard_size} HEX)
dos_guard_sum("${guard}" ${guard_size} sum)
if(NOT sum EQUAL checksum)
  math(EXPR checksum_hex "${checksum}" OUTPUT_FORMAT HEXADECIMAL)
  message(FATAL_ERROR "${NAME}: the guard's bytes combine to ${sum}, not ${checksum} (${checksum_hex}); cmake/dos_guard.cmake makes the guard")
endif()
