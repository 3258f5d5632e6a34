# The DOS build: QUENDIX.COM cross-compiled with clang and ld.lld
# (cmake/dos.cmake) from these same sources, configured and built in
# <build>/dos as a part of this build, with DOSRUN.COM, DEEP.COM,
# NULLPTR.COM and QUENDIXS.COM, the helpers of the tests under DOSBox (tests/dos). The target dos_zip packs
# that build into <build>/packages, and freedos_zip makes the FreeDOS
# package QUENDIX.ZIP there from the same build, both with Info-ZIP's zip
# (packaging/CMakeLists.txt says why), which is found here and handed
# over.
option(QUENDIX_DOS_BUILD "Cross-build QUENDIX.COM where clang, lld and g++-multilib are installed" ON)
find_program(DOS_CLANG clang++)
find_program(DOS_LLD ld.lld)
find_program(QUENDIX_ZIP zip)
# The 32-bit C++ standard headers that the DOS build compiles with (on
# Debian, those of g++-multilib): found by letting clang compile, as the
# DOS build does, a file that includes every standard header the program
# uses, wherever the system keeps them.
set(dos_headers_found OFF)
if(DOS_CLANG)
  set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/dos_headers.cc)
  file(WRITE ${probe} "#include <algorithm>\n#include <array>\n#include <bit>\n#include <charconv>\n"
    "#include <cstddef>\n#include <cstdint>\n#include <cstdlib>\n#include <cstring>\n"
    "#include <new>\n#include <span>\n#include <string_view>\n")
  execute_process(
    COMMAND ${DOS_CLANG} -m16 -march=i386 -std=c++20 -ffreestanding
      -fsyntax-only ${probe}
    RESULT_VARIABLE probe_status OUTPUT_VARIABLE probe_output
    ERROR_VARIABLE probe_output)
  if(probe_status EQUAL 0)
    set(dos_headers_found ON)
  else()
    # What clang said, for whoever wonders why the DOS build is skipped.
    string(REGEX REPLACE "\n.*" "" probe_first_line "${probe_output}")
    message(STATUS "The DOS build's headers: ${DOS_CLANG} -m16 could not compile the standard headers: ${probe_first_line}")
  endif()
endif()

set(QUENDIX_DOS_DIR ${CMAKE_BINARY_DIR}/dos)
include(cmake/cross_build.cmake)
if(QUENDIX_DOS_BUILD AND DOS_CLANG AND DOS_LLD AND dos_headers_found)
  add_cross_build(quendix_dos
    DIR ${QUENDIX_DOS_DIR}
    TOOLCHAIN ${PROJECT_SOURCE_DIR}/cmake/dos.cmake
    ARGS -DQUENDIX_DOS_HELPER=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
      -DQUENDIX_DOS_CLANG=${DOS_CLANG} -DQUENDIX_ZIP=${QUENDIX_ZIP}
      -DQUENDIX_FREEDOS_SITE=${QUENDIX_FREEDOS_SITE}
    BYPRODUCTS ${QUENDIX_DOS_DIR}/QUENDIX.COM ${QUENDIX_DOS_DIR}/DOSRUN.COM
      ${QUENDIX_DOS_DIR}/DEEP.COM ${QUENDIX_DOS_DIR}/NULLPTR.COM
      ${QUENDIX_DOS_DIR}/QUENDIXS.COM
    ZIP dos_zip PACKAGE dos_package WHAT "the DOS build")
  add_custom_target(freedos_zip
    COMMAND ${CMAKE_COMMAND} --build ${QUENDIX_DOS_DIR} --target freedos_package
    DEPENDS quendix_dos
    COMMENT "Packing the FreeDOS package into ${QUENDIX_PACKAGES_DIR}")
  if(NOT QUENDIX_ZIP)
    # One line, as for groff: the DOS build is made all the same, and
    # dos_zip and freedos_zip say it again when they are built.
    message(STATUS "The DOS zip and the FreeDOS package are not made: they need zip, which was not found (Debian: zip)")
  endif()
  set(QUENDIX_DOS_BUILT ON)
else()
  # Only what is missing is named, and only its packages installed.
  set(dos_needs "")
  set(dos_packages "")
  if(NOT DOS_CLANG)
    list(APPEND dos_needs "clang (clang++ was not found)")
    # Without clang nothing tells whether the headers are there.
    list(APPEND dos_packages clang g++-multilib)
  elseif(NOT dos_headers_found)
    list(APPEND dos_needs "the 32-bit C++ standard headers (Debian: g++-multilib), which clang could not compile")
    list(APPEND dos_packages g++-multilib)
  endif()
  if(NOT DOS_LLD)
    list(APPEND dos_needs "lld (ld.lld was not found)")
    list(APPEND dos_packages lld)
  endif()
  list(JOIN dos_needs " and " dos_needs)
  skip_cross_build(QUENDIX_DOS QUENDIX_DOS_BUILD "${dos_needs}" "The DOS build")
  # The zips need zip as well.
  if(QUENDIX_DOS_BUILD)
    set(zips_need "${dos_needs}")
    if(NOT QUENDIX_ZIP)
      string(APPEND zips_need " and zip (zip was not found)")
      list(APPEND dos_packages zip)
    endif()
    zip_tools_advice(mend ${dos_packages})
    set(why "it needs ${zips_need}${mend}")
  else()
    set(why "QUENDIX_DOS_BUILD is OFF; configure with -DQUENDIX_DOS_BUILD=ON")
  endif()
  unmade_zip(dos_zip "The DOS zip is not made: ${why}")
  unmade_zip(freedos_zip "The FreeDOS package is not made: ${why}")
endif()
