# The DOS program's sizes that README.md writes are those of their homes,
# src/platform/dos/dos_layout.h and src/platform/memory_asked.h:
#   cmake -DSOURCE=<tree> -P readme_tells_the_dos_sizes.cmake
# Each phrase below must be in the README (its lines joined), and every
# number that it holds there must be its home's; a difference is named,
# with where to change it.
cmake_minimum_required(VERSION 3.25)
include(${SOURCE}/cmake/dos_layout.cmake)
dos_layout(DOS_STACK_SIZE stack)
dos_layout(DOS_STACK_RESERVE reserve)
dos_layout(DOS_MEMORY_PROMISED_KB promised)
dos_layout(DOS_FRAME_LIMIT frame_limit)
# The reserve of QUENDIXS.COM is written as a multiple of the other.
file(STRINGS ${QUENDIX_DOS_LAYOUT_HEADER} spare
  REGEX "^#define DOS_SPARE_STACK_RESERVE ")
string(REGEX REPLACE "^#define DOS_SPARE_STACK_RESERVE " "" spare "${spare}")
string(REPLACE "DOS_STACK_RESERVE" "${reserve}" spare "${spare}")
math(EXPR spare "${spare}")
file(STRINGS ${SOURCE}/src/platform/memory_asked.h block
  REGEX "^#define QUENDIX_BLOCK_SIZE ")
string(REGEX REPLACE ".* " "" block "${block}")

file(READ ${SOURCE}/README.md readme)
string(REGEX REPLACE "[ \n]+" " " readme "${readme}")

set(differences "")
# check(<phrase, ([0-9]+) for the number> <the number's home> <value>)
function(check phrase home value)
  string(REGEX MATCHALL "${phrase}" found "${readme}")
  if(NOT found)
    set(differences "${differences}\n- README.md no longer says \"${phrase}\": change tests/readme_tells_the_dos_sizes.cmake with it" PARENT_SCOPE)
    return()
  endif()
  foreach(text IN LISTS found)
    string(REGEX MATCH "${phrase}" ignored "${text}")
    if(NOT CMAKE_MATCH_1 EQUAL value)
      set(differences "${differences}\n- README.md says \"${text}\", but ${home} is ${value}: write ${value} there" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

check("([0-9]+)-byte stack" "DOS_STACK_SIZE in src/platform/dos/dos_layout.h" ${stack})
check("([0-9]+)-byte probe buffers" "QUENDIX_BLOCK_SIZE in src/platform/memory_asked.h" ${block})
check("the ([0-9]+) KB that the DOS texts promise" "DOS_MEMORY_PROMISED_KB in src/platform/dos/dos_layout.h" ${promised})
check("lowest ([0-9]+) bytes of the stack" "DOS_STACK_RESERVE in src/platform/dos/dos_layout.h" ${reserve})
check("leave ([0-9]+) bytes more to spare" "DOS_STACK_RESERVE in src/platform/dos/dos_layout.h" ${reserve})
check("the reserve of ([0-9]+) bytes that the end-of-run steps" "DOS_STACK_RESERVE in src/platform/dos/dos_layout.h" ${reserve})
check("keep ([0-9]+) bytes to spare" "DOS_STACK_RESERVE in src/platform/dos/dos_layout.h" ${reserve})
check("own frame passes ([0-9]+) bytes" "DOS_FRAME_LIMIT in src/platform/dos/dos_layout.h" ${frame_limit})
check("raised to ([0-9]+) bytes" "DOS_SPARE_STACK_RESERVE in src/platform/dos/dos_layout.h" ${spare})
check("a reserve of ([0-9]+) bytes" "DOS_SPARE_STACK_RESERVE in src/platform/dos/dos_layout.h" ${spare})

if(differences)
  message(FATAL_ERROR "The DOS sizes in README.md:${differences}")
endif()
message(STATUS "README.md tells the DOS sizes of their homes")
