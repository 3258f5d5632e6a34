# Which folders of the installation cmake --install is about to make:
# run by install(SCRIPT) before the first file is installed, it sets
# QUENDIX_NEW_FOLDERS to those folders of the prefix that do not exist
# yet, the deepest first, so that the README's removal takes away what the
# installation made and nothing else. An earlier installation's README
# there says which folders that one made: those count as made too.
# (Each path as it stands there, between blanks; install scripts run
# without the policies that lists with empty elements need.)
# QUENDIX_FOLDERS, set before it, lists the folders below the prefix that
# the installation puts files into, each after the folders it is in.
set(QUENDIX_NEW_FOLDERS "")
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(earlier "")
set(earlier_readme "${root}/share/doc/quendix/README")
if(EXISTS "${earlier_readme}")
  # Its first rmdir command, with the lines that continue it.
  file(STRINGS "${earlier_readme}" lines)
  set(taking OFF)
  foreach(line IN LISTS lines)
    if(NOT taking AND line MATCHES "^    rmdir (.*)$")
      set(taking ON)
      set(line "${CMAKE_MATCH_1}")
    elseif(NOT taking)
      continue()
    endif()
    string(REGEX REPLACE "\\\\$" "" words "${line}")
    string(APPEND earlier " ${words} ")
    if(NOT line MATCHES "\\\\$")
      break()
    endif()
  endforeach()
endif()
foreach(folder "" ${QUENDIX_FOLDERS})
  if(folder STREQUAL "")
    set(path "${CMAKE_INSTALL_PREFIX}")
  else()
    set(path "${CMAKE_INSTALL_PREFIX}/${folder}")
  endif()
  # The program's own folders are its installation's, whoever made them.
  string(FIND "${earlier}" " ${path} " made_earlier)
  if(NOT IS_DIRECTORY "$ENV{DESTDIR}${path}" OR made_earlier GREATER -1 OR
     folder MATCHES "/quendix(/|$)")
    list(PREPEND QUENDIX_NEW_FOLDERS "${path}")
  endif()
endforeach()
