# Checks a built DOS .COM: it fits its segment, and its first 66 bytes, the
# guard that the end of a run checks, combine by exclusive or to 55h.
#   cmake -DCOM=QUENDIX.COM -P dos_check_com.cmake
file(SIZE ${COM} size)
if(size GREATER 61440)
  message(FATAL_ERROR "${COM}: ${size} bytes, too big for one segment with its data and stack")
endif()
file(READ ${COM} guard LIMIT 66 HEX)
set(sum 0)
foreach(i RANGE 0 130 2)
  string(SUBSTRING "${guard}" ${i} 2 byte)
  math(EXPR sum "${sum} ^ 0x${byte}")
endforeach()
if(NOT sum EQUAL 85)
  message(FATAL_ERROR "${COM}: the guard's bytes combine to ${sum}, not 85 (55h); cmake/dos_guard.cmake makes the guard")
endif()
