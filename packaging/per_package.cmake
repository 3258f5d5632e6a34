# Read by cpack once for each package it makes (CPACK_PROJECT_CONFIG_FILE).
# The .deb leaves out the component licence, the file LICENSE: Debian has
# the licence in /usr/share/doc/quendix/copyright alone. The other
# components still go into the one package.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  list(REMOVE_ITEM CPACK_COMPONENTS_ALL licence)
endif()
