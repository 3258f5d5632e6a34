# The guard of a DOS program of this project, made into
# <build>/generated/dos_guard.h for crt0.S: the first 66 bytes of the .COM
# are the start-up's short jump over the guard (2 bytes), the guard's text
# (63 characters, naming the version) and one byte that makes all 66
# combine by exclusive or to 55h. The build checks that sum on the
# finished program (dos_check_com.cmake) and the end of a run checks it
# again; the balancing byte is computed here, so that a new version or
# text needs no byte worked out by hand.
set(dos_guard_text
  "QUENDIX ${PROJECT_VERSION} for DOS 2 or later, on a 386 or later. MIT licence")
string(LENGTH "${dos_guard_text}" dos_guard_length)
if(NOT dos_guard_length EQUAL 63)
  message(FATAL_ERROR "The DOS guard's text is ${dos_guard_length} characters, "
    "not 63: the guard must stay 66 bytes with its jump and balancing byte. "
    "Shorten or lengthen the text in cmake/dos_guard.cmake.")
endif()
# The jump: EBh and the distance it jumps, over the text and the balancing
# byte.
math(EXPR dos_guard_sum "0xEB ^ (${dos_guard_length} + 1)")
string(HEX "${dos_guard_text}" dos_guard_hex)
math(EXPR last "${dos_guard_length} * 2 - 2")
foreach(i RANGE 0 ${last} 2)
  string(SUBSTRING "${dos_guard_hex}" ${i} 2 byte)
  math(EXPR dos_guard_sum "${dos_guard_sum} ^ 0x${byte}")
endforeach()
math(EXPR dos_guard_balance "${dos_guard_sum} ^ 0x55" OUTPUT_FORMAT HEXADECIMAL)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/dos_guard.h CONTENT
"/* Made by cmake/dos_guard.cmake: the DOS guard's text and the byte that
   balances it. */
#define QUENDIX_DOS_GUARD_TEXT \"${dos_guard_text}\"
#define QUENDIX_DOS_GUARD_BALANCE ${dos_guard_balance}
" @ONLY)
