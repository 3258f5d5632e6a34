# The Windows build: quendix.exe cross-compiled with mingw-w64
# (cmake/mingw-w64.cmake) from these same sources, configured and built in
# <build>/windows as a part of this build. The target windows_zip packs
# that build into <build>/packages; the tests under wine run that same
# quendix.exe (tests/CMakeLists.txt).
option(QUENDIX_WINDOWS_BUILD "Cross-build quendix.exe where mingw-w64 is installed" ON)
find_program(MINGW_CXX x86_64-w64-mingw32-g++-posix)

set(QUENDIX_WINDOWS_DIR ${CMAKE_BINARY_DIR}/windows)
set(QUENDIX_WINDOWS_EXE ${QUENDIX_WINDOWS_DIR}/quendix.exe)
include(cmake/cross_build.cmake)
if(QUENDIX_WINDOWS_BUILD AND MINGW_CXX)
  add_cross_build(quendix_windows
    DIR ${QUENDIX_WINDOWS_DIR}
    TOOLCHAIN ${PROJECT_SOURCE_DIR}/cmake/mingw-w64.cmake
    ARGS -DCMAKE_BUILD_TYPE=Release
    BYPRODUCTS ${QUENDIX_WINDOWS_EXE}
    ZIP windows_zip WHAT "the Windows build")
  set(QUENDIX_WINDOWS_BUILT ON)
else()
  skip_cross_build(QUENDIX_WINDOWS QUENDIX_WINDOWS_BUILD
    "g++-mingw-w64-x86-64-posix" "The Windows build"
    PACKAGES g++-mingw-w64-x86-64-posix ZIPS windows_zip "The Windows zip")
endif()
