# The README that cmake --install puts into <prefix>/share/doc/quendix,
# made as the installation runs, when the prefix is known (it can be
# chosen with --prefix then). Run by install(SCRIPT) with START, README,
# MANIFEST and PROJECT_VERSION set before it.
include(${CMAKE_CURRENT_LIST_DIR}/../linux_readme.cmake)

set(PREFIX ${CMAKE_INSTALL_PREFIX})
set(EXAMPLE_DIR ${PREFIX}/share/doc/quendix/examples)
set(QUENDIX_COMMAND ${PREFIX}/bin/quendix)
# man finds the manual by itself under the prefixes on its search path.
if(PREFIX MATCHES "^/usr(/local)?/?$")
  set(MANUAL_COMMAND "man quendix")
else()
  set(MANUAL_COMMAND "man -l ${PREFIX}/share/man/man1/quendix.1.gz")
endif()
linux_readme(${START} ${README})
