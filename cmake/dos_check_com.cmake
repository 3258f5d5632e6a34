# Checks a built DOS .COM: it fits its segment, and its first bytes, the
# guard that the end of a run checks, combine by exclusive or to the
# guard's checksum (both from src/platform/dos/dos_layout.h).
#   cmake -DCOM=QUENDIX.COM -P dos_check_com.cmake
include(${CMAKE_CURRENT_LIST_DIR}/dos_layout.cmake)
dos_layout(DOS_GUARD_SIZE guard_size)
dos_layout(DOS_GUARD_CHECKSUM checksum)
file(SIZE ${COM} size)
if(size GREATER 61440)
  message(FATAL_ERROR "${COM}: ${size} bytes, too big for one segment with its data and stack")
endif()
file(READ ${COM} guard LIMIT ${guard_size} HEX)
dos_guard_sum("${guard}" ${guard_size} sum)
if(NOT sum EQUAL checksum)
  math(EXPR checksum_hex "${checksum}" OUTPUT_FORMAT HEXADECIMAL)
  message(FATAL_ERROR "${COM}: the guard's bytes combine to ${sum}, not ${checksum} (${checksum_hex}); cmake/dos_guard.cmake makes the guard")
endif()
