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
# The folders that the installation made (new_folders.cmake), the deepest
# first: all of them after the files of the manifest; without the
# manifest, those left after the documents' folder is removed. Each as
# the arguments of rmdir, wrapped as a shell line goes on.
function(rmdir_command var)
  set(command "rmdir")
  set(line "    rmdir")
  foreach(folder ${ARGN})
    string(LENGTH "${line} ${folder} \\" length)
    if(length GREATER 79 AND NOT line STREQUAL "    rmdir")
      string(APPEND command " \\\n     ")
      set(line "     ")
    endif()
    string(APPEND command " ${folder}")
    string(APPEND line " ${folder}")
  endforeach()
  set(${var} "${command}" PARENT_SCOPE)
endfunction()
rmdir_command(REMOVE_FOLDERS ${QUENDIX_NEW_FOLDERS})
set(others ${QUENDIX_NEW_FOLDERS})
list(FILTER others EXCLUDE REGEX "/quendix(/|$)")
if(others)
  rmdir_command(others ${others})
  set(REMOVE_OTHER_FOLDERS "\n    ${others}")
else()
  set(REMOVE_OTHER_FOLDERS "")
endif()
linux_readme(${START} ${README})
