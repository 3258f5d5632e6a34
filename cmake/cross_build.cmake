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

# skip_cross_build(<prefix> <switch> <needs> <what> [PACKAGES <debian>...]
#                  [ZIPS <target> <zip name>...])
# The build that the option switch turns on is not made: sets
# <prefix>_BUILT to OFF and <prefix>_SKIPPED to why (the switch is OFF, or
# the build needs what needs names, from the Debian packages named), and
# says so in one line. Each zip target of the build is made all the same:
# building it fails with one line that says why and how to mend it.
function(skip_cross_build prefix switch needs what)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "" "PACKAGES;ZIPS")
  if(${switch})
    set(why "it needs ${needs}")
    set(mend "")
    if(arg_PACKAGES)
      zip_tools_advice(mend ${arg_PACKAGES})
    endif()
  else()
    set(why "${switch} is OFF")
    set(mend "; configure with -D${switch}=ON")
  endif()
  message(STATUS "${what} is skipped: ${why}")
  while(arg_ZIPS)
    list(POP_FRONT arg_ZIPS zip_target zip_name)
    unmade_zip(${zip_target} "${zip_name} is not made: ${why}${mend}")
  endwhile()
  set(${prefix}_BUILT OFF PARENT_SCOPE)
  set(${prefix}_SKIPPED "${why}" PARENT_SCOPE)
endfunction()

# zip_tools_advice(<var> <debian package>...): into var, how a missing
# tool is installed, in the words that end a zip target's line.
function(zip_tools_advice var)
  list(JOIN ARGN " " packages)
  set(${var} "; install them with \"apt-get install --no-install-recommends ${packages}\" as root, then configure again" PARENT_SCOPE)
endfunction()

# unmade_zip(<target> <line>): the zip target that cannot be made here,
# which prints the line and fails.
function(unmade_zip target line)
  add_custom_target(${target}
    COMMAND ${CMAKE_COMMAND} -E echo "${line}"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endfunction()
