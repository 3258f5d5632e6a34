# The DOS build: QUENDIX.COM cross-compiled with clang and ld.lld
# (cmake/dos.cmake) from these same sources, configured and built in
# <build>/dos as a part of this build, with DOSRUN.COM, DEEP.COM and
# QUENDIXS.COM, the helpers of the tests under DOSBox (tests/dos). The target dos_zip packs
# that build into <build>/packages.
option(QUENDIX_DOS_BUILD "Cross-build QUENDIX.COM where clang, lld and g++-multilib are installed" ON)
find_program(DOS_CLANG clang++)
find_program(DOS_LLD ld.lld)
# The 32-bit C++ headers of g++-multilib, which the DOS build compiles with.
file(GLOB multilib_headers /usr/include/*-linux-gnu/c++/*/32/bits/c++config.h)

set(QUENDIX_DOS_DIR ${CMAKE_BINARY_DIR}/dos)
include(cmake/cross_build.cmake)
if(QUENDIX_DOS_BUILD AND DOS_CLANG AND DOS_LLD AND multilib_headers)
  add_cross_build(quendix_dos
    DIR ${QUENDIX_DOS_DIR}
    TOOLCHAIN ${PROJECT_SOURCE_DIR}/cmake/dos.cmake
    ARGS -DQUENDIX_DOS_HELPER=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
      -DQUENDIX_DOS_CLANG=${DOS_CLANG}
    BYPRODUCTS ${QUENDIX_DOS_DIR}/QUENDIX.COM ${QUENDIX_DOS_DIR}/DOSRUN.COM
      ${QUENDIX_DOS_DIR}/DEEP.COM ${QUENDIX_DOS_DIR}/QUENDIXS.COM
    ZIP dos_zip WHAT "the DOS build")
  set(QUENDIX_DOS_BUILT ON)
else()
  skip_cross_build(QUENDIX_DOS QUENDIX_DOS_BUILD
    "clang, lld and g++-multilib" "The DOS build")
endif()
