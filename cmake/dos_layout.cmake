# dos_layout(<name> <variable>)
# Sets variable to the number that src/platform/dos/dos_layout.h defines
# as name, the one home of the DOS program's sizes, so that the build's
# checks take them from there as the program does. Only a plain number is
# read; the build stops if the header defines name otherwise.
include_guard(GLOBAL)
set(QUENDIX_DOS_LAYOUT_HEADER
  ${CMAKE_CURRENT_LIST_DIR}/../src/platform/dos/dos_layout.h)
function(dos_layout name variable)
  file(STRINGS ${QUENDIX_DOS_LAYOUT_HEADER} lines
    REGEX "^#define ${name} ")
  if(NOT lines MATCHES "^#define ${name} (0x[0-9A-Fa-f]+|[0-9]+)$")
    message(FATAL_ERROR "${QUENDIX_DOS_LAYOUT_HEADER} does not define "
      "${name} as a plain number")
  endif()
  math(EXPR value "${CMAKE_MATCH_1}")
  set(${variable} ${value} PARENT_SCOPE)
endfunction()

# dos_guard_sum(<hex> <count> <variable>)
# Sets variable to the exclusive or of the first count bytes of hex (two
# hex digits a byte, as file(READ ... HEX) and string(HEX) give them): how
# the guard's bytes combine.
function(dos_guard_sum hex count variable)
  set(sum 0)
  math(EXPR last "${count} * 2 - 2")
  foreach(i RANGE 0 ${last} 2)
    string(SUBSTRING "${hex}" ${i} 2 byte)
    math(EXPR sum "${sum} ^ 0x${byte}")
  endforeach()
  set(${variable} ${sum} PARENT_SCOPE)
endfunction()
