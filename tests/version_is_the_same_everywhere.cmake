# One version everywhere, each place checked on its own and named when it
# differs, with where to change it:
#   cmake -DVERSION=<project version> -DQUENDIX=<program> -DSOURCE=<tree>
#     -DPAGE=<manual page as built> -P version_is_the_same_everywhere.cmake
# The project's version, in project() of CMakeLists.txt, is the one home:
# the program shows it in --version and in the first line of its banner,
# the manual's header has it put in (never written in man/quendix.1.in);
# the Debian changelog's latest entry and the README's examples of
# package names and of the banner are written by hand and held to it.
cmake_minimum_required(VERSION 3.25)

set(differences "")
function(differs text)
  set(differences "${differences}\n- ${text}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${QUENDIX} --version OUTPUT_VARIABLE shown
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT shown STREQUAL "QUENDIX version ${VERSION}")
  differs("quendix --version shows \"${shown}\", not \"QUENDIX version ${VERSION}\": the program takes its version from project() in CMakeLists.txt; rebuild it")
endif()

execute_process(COMMAND ${QUENDIX} INPUT_FILE /dev/null
  OUTPUT_VARIABLE banner ERROR_QUIET)
string(REGEX REPLACE "\r?\n.*" "" banner "${banner}")
if(NOT banner STREQUAL " QUENDIX version ${VERSION},")
  differs("the banner's first line is \"${banner}\", not \" QUENDIX version ${VERSION},\": src/app/lines.h makes it from the version that CMakeLists.txt gives")
endif()

file(STRINGS ${SOURCE}/man/quendix.1.in header REGEX "^\\.TH ")
if(NOT header MATCHES "\"QUENDIX @PROJECT_VERSION@\"")
  differs("the header of man/quendix.1.in, \"${header}\", does not take the version as @PROJECT_VERSION@: write that in place of the number")
endif()
file(READ ${SOURCE}/man/quendix.1.in page)
string(FIND "${page}" "${VERSION}" at)
if(NOT at EQUAL -1)
  string(SUBSTRING "${page}" ${at} 40 there)
  differs("man/quendix.1.in writes the version ${VERSION} itself, at \"${there}...\": write @PROJECT_VERSION@ there")
endif()
file(STRINGS ${PAGE} header REGEX "^\\.TH ")
if(NOT header MATCHES "\"QUENDIX ${VERSION}\"")
  differs("the built manual page's header is \"${header}\", without \"QUENDIX ${VERSION}\": rebuild it (packaging/CMakeLists.txt configures it)")
endif()

file(STRINGS ${SOURCE}/packaging/debian/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^quendix \\(${VERSION}\\) ")
  differs("the latest entry of packaging/debian/changelog is \"${latest}\", not for version ${VERSION}: add an entry for ${VERSION} at its top, dated the day of the release")
endif()

# Every version that README.md writes: in the names of the packages and
# in the banner of its example run.
file(STRINGS ${SOURCE}/README.md lines
  REGEX "quendix[-_][0-9]|QUENDIX version [0-9]")
foreach(line IN LISTS lines)
  string(REGEX MATCHALL "quendix[-_][0-9][0-9.]*[0-9]|QUENDIX version [0-9][0-9.]*[0-9]"
    names "${line}")
  foreach(name IN LISTS names)
    string(REGEX REPLACE "^(quendix[-_]|QUENDIX version )" "" written "${name}")
    if(NOT written STREQUAL VERSION)
      differs("README.md writes ${written} where the version is ${VERSION}, in \"${line}\": write ${VERSION} there")
    endif()
  endforeach()
endforeach()

if(differences)
  message(FATAL_ERROR "The version is ${VERSION} (project() in CMakeLists.txt), but:${differences}")
endif()
message(STATUS "version ${VERSION} everywhere")
