# linux_readme(<start> <readme>): the README of one way of installing on
# Linux into readme: the template start, which says what was installed
# where and how it is removed, with linux/BEFORE.in, what to do before
# converting, after its first paragraph, then linux/README.in, the trial run, the
# conversion of the board and the exit statuses. Both templates are
# filled in from the variables set by the caller: EXAMPLE_DIR (the folder
# of the example SFUSERS.DAT), QUENDIX_COMMAND and MANUAL_COMMAND (how the
# program and its manual are called), and those that start uses.
# Included by CMakeLists.txt here and, for cmake --install, by the script
# that makes that README once the prefix is known.
set(QUENDIX_LINUX_README_BODY ${CMAKE_CURRENT_LIST_DIR}/linux/README.in)

set(QUENDIX_LINUX_README_BEFORE ${CMAKE_CURRENT_LIST_DIR}/linux/BEFORE.in)

function(linux_readme start readme)
  # What to do before converting, which each start puts after its first
  # paragraph.
  file(READ ${QUENDIX_LINUX_README_BEFORE} BEFORE_YOU_CONVERT)
  string(REGEX REPLACE "\n+$" "" BEFORE_YOU_CONVERT "${BEFORE_YOU_CONVERT}")
  configure_file(${start} ${readme}.start @ONLY)
  file(READ ${readme}.start README_START)
  file(REMOVE ${readme}.start)
  string(REGEX REPLACE "\n+$" "" README_START "${README_START}")
  configure_file(${QUENDIX_LINUX_README_BODY} ${readme} @ONLY)
endfunction()
