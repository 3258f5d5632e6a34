# add_cross_build(<name> DIR <dir> TOOLCHAIN <file> ZIP <target> WHAT <text>
#                 [PACKAGE <target>] [ARGS <cmake arguments>...]
#                 [BYPRODUCTS <files>...])
# A build of these same sources for another system, with the toolchain
# file, configured and built in dir as a part of this build (the target
# name), and the target ZIP that packs it into QUENDIX_PACKAGES_DIR by
# building its target PACKAGE (cpack's package unless named).
include_guard(GLOBAL)
include(ExternalProject)
function(add_cross_build name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DIR;TOOLCHAIN;ZIP;WHAT;PACKAGE"
    "ARGS;BYPRODUCTS")
  if(NOT arg_PACKAGE)
    set(arg_PACKAGE package)
  endif()
  ExternalProject_Add(${name}
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${arg_DIR}
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${arg_TOOLCHAIN}
      -DQUENDIX_PACKAGES_DIR=${QUENDIX_PACKAGES_DIR}
      ${arg_ARGS}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${arg_BYPRODUCTS})
  add_custom_target(${arg_ZIP}
    COMMAND ${CMAKE_COMMAND} --build ${arg_DIR} --target ${arg_PACKAGE}
    DEPENDS ${name}
    COMMENT "Packing ${arg_WHAT} into ${QUENDIX_PACKAGES_DIR}")
endfunction()

# skip_cross_build(<prefix> <switch> <needs> <what>)
# The build that the option switch turns on is not made: sets
# <prefix>_BUILT to OFF and <prefix>_SKIPPED to why (the switch is OFF, or
# the build needs what needs names), and says so in one line.
function(skip_cross_build prefix switch needs what)
  if(${switch})
    set(why "it needs ${needs}")
  else()
    set(why "${switch} is OFF")
  endif()
  message(STATUS "${what} is skipped: ${why}")
  set(${prefix}_BUILT OFF PARENT_SCOPE)
  set(${prefix}_SKIPPED "${why}" PARENT_SCOPE)
endfunction()
