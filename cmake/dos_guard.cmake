# The guard of a DOS program of this project, made into
# <build>/generated/dos_guard.h for crt0.S: the first DOS_GUARD_SIZE bytes
# of the .COM (src/platform/dos/dos_layout.h) are the start-up's short jump
# over the guard (2 bytes), the guard's text (naming the version, padded
# with blanks to its place) and one byte that makes them all combine by
# exclusive or to DOS_GUARD_CHECKSUM. The build checks that on the
# finished program (dos_check_com.cmake) and the end of a run checks it
# again; the balancing byte is computed here, so that a new version or
# text needs no byte worked out by hand.
include(${CMAKE_CURRENT_LIST_DIR}/dos_layout.cmake)
dos_layout(DOS_GUARD_SIZE dos_guard_size)
dos_layout(DOS_GUARD_CHECKSUM dos_guard_checksum)
# A change to the header configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${QUENDIX_DOS_LAYOUT_HEADER})
math(EXPR dos_guard_length "${dos_guard_size} - 3")
set(dos_guard_text
  "QUENDIX ${PROJECT_VERSION} for DOS 2 or later, on a 386 or later. MIT licence")
string(LENGTH "${dos_guard_text}" text_length)
if(text_length GREATER dos_guard_length)
  message(FATAL_ERROR "The DOS guard's text is ${text_length} characters, "
    "more than the ${dos_guard_length} that the guard holds beside its jump "
    "and balancing byte: shorten the text in cmake/dos_guard.cmake.")
endif()
while(text_length LESS dos_guard_length)
  string(APPEND dos_guard_text " ")
  math(EXPR text_length "${text_length} + 1")
endwhile()
# The jump: EBh and the distance it jumps, over the text and the balancing
# byte.
string(HEX "${dos_guard_text}" dos_guard_hex)
dos_guard_sum("${dos_guard_hex}" ${dos_guard_length} dos_guard_text_sum)
math(EXPR dos_guard_sum
  "0xEB ^ (${dos_guard_length} + 1) ^ ${dos_guard_text_sum}")
math(EXPR dos_guard_balance "${dos_guard_sum} ^ ${dos_guard_checksum}"
  OUTPUT_FORMAT HEXADECIMAL)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/dos_guard.h CONTENT
"/* Made by cmake/dos_guard.cmake: the DOS guard's text and the byte that
   balances it. */
#define QUENDIX_DOS_GUARD_TEXT \"${dos_guard_text}\"
#define QUENDIX_DOS_GUARD_BALANCE ${dos_guard_balance}
" @ONLY)
