# Read by cpack once for each package it makes (CPACK_PROJECT_CONFIG_FILE).
# The .deb leaves out the component licence, the file LICENSE: Debian has
# the licence in /usr/share/doc/quendix/copyright alone.
if(CPACK_GENERATOR STREQUAL "DEB")
  list(REMOVE_ITEM CPACK_COMPONENTS_ALL licence)
endif()
