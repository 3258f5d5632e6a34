# The Windows build: quendix.exe cross-compiled with mingw-w64
# (cmake/mingw-w64.cmake) from these same sources, configured and built in
# <build>/windows as a part of this build. The target windows_zip packs
# that build into <build>/packages; the tests under wine run that same
# quendix.exe (tests/CMakeLists.txt).
option(QUENDIX_WINDOWS_BUILD "Cross-build quendix.exe where mingw-w64 is installed" ON)
find_program(MINGW_CXX x86_64-w64-mingw32-g++-posix)

set(QUENDIX_WINDOWS_DIR ${CMAKE_BINARY_DIR}/windows)
set(QUENDIX_WINDOWS_EXE ${QUENDIX_WINDOWS_DIR}/quendix.exe)
if(QUENDIX_WINDOWS_BUILD AND MINGW_CXX)
  include(ExternalProject)
  ExternalProject_Add(quendix_windows
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${QUENDIX_WINDOWS_DIR}
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64.cmake
      -DCMAKE_BUILD_TYPE=Release
      -DQUENDIX_PACKAGES_DIR=${QUENDIX_PACKAGES_DIR}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${QUENDIX_WINDOWS_EXE})
  add_custom_target(windows_zip
    COMMAND ${CMAKE_COMMAND} --build ${QUENDIX_WINDOWS_DIR} --target package
    DEPENDS quendix_windows
    COMMENT "Packing the Windows build into ${QUENDIX_PACKAGES_DIR}")
  set(QUENDIX_WINDOWS_BUILT ON)
else()
  if(QUENDIX_WINDOWS_BUILD)
    set(QUENDIX_WINDOWS_SKIPPED "it needs g++-mingw-w64-x86-64-posix")
  else()
    set(QUENDIX_WINDOWS_SKIPPED "QUENDIX_WINDOWS_BUILD is OFF")
  endif()
  message(STATUS "The Windows build is skipped: ${QUENDIX_WINDOWS_SKIPPED}")
  set(QUENDIX_WINDOWS_BUILT OFF)
endif()
