# Read by cpack once for each package it makes (CPACK_PROJECT_CONFIG_FILE):
# which components go into it, all into the one package. The program, its
# manual and its documents (the component Unspecified) go into both; the
# .deb has its own README (deb_readme) and no LICENSE (licence): Debian
# has the licence in /usr/share/doc/quendix/copyright alone. The .tar.gz
# has its own README at its top (tarball_readme) and LICENSE. The README
# of cmake --install (installed_readme) goes into neither.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENTS_ALL Unspecified deb_readme)
elseif(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENTS_ALL Unspecified licence tarball_readme)
  # In the folder quendix-<version>-linux-<processor>, as without components.
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()

# Without dpkg-shlibdeps (Debian's dpkg-dev) cpack would make a .deb that
# declares no dependencies, and without the file utility none at all:
# stop instead, saying what to install. The .tar.gz needs neither and
# comes first (CPACK_GENERATOR), so that it is made all the same.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(FILE_EXECUTABLE file)
  find_program(SHLIBDEPS_EXECUTABLE dpkg-shlibdeps)
  if(NOT FILE_EXECUTABLE OR NOT SHLIBDEPS_EXECUTABLE)
    message(FATAL_ERROR "The .deb is not made: it needs file and "
      "dpkg-shlibdeps, which compute its dependencies; install them with "
      "\"apt-get install --no-install-recommends file dpkg-dev\" as root. "
      "The .tar.gz is made all the same.")
  endif()
endif()
