# The DOS build's stack check stops at a function whose own frame passes
# DOS_FRAME_LIMIT, naming the function and the limit, and lets one at the
# limit pass on to the check of the chains:
#   cmake -DSOURCE=<tree> -DWORK=<empty directory> -P dos_frame_limit.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE}/cmake/dos_layout.cmake)
dos_layout(DOS_FRAME_LIMIT limit)
math(EXPR over "${limit} + 4")

# check(<frame> <what its output must match>)
function(check frame expected)
  file(REMOVE_RECURSE ${WORK}/frames)
  file(WRITE ${WORK}/frames/run.cc.su
    "src/app/run.cc:12:_ZN7quendix5smallEv\t16\tstatic\n"
    "src/app/run.cc:40:_ZN7quendix5largeEv\t${frame}\tstatic\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DELF=${WORK}/missing
      -DOBJDUMP=${WORK}/no-objdump -DFRAMES=${WORK}/frames
      -DRESERVE=DOS_STACK_RESERVE -P ${SOURCE}/cmake/dos_check_stack.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  if(status EQUAL 0 OR NOT out MATCHES "${expected}")
    message(FATAL_ERROR "A frame of ${frame} bytes, with the limit at ${limit}: the check said (status ${status}): ${out}")
  endif()
endfunction()

check(${over} "the frame of _ZN7quendix5largeEv takes ${over} bytes of the stack, more than DOS_FRAME_LIMIT \\(${limit}\\)")
# At the limit, the check goes on to disassemble the program, which this
# test does not give it.
check(${limit} "could not disassemble")
message(STATUS "A frame past DOS_FRAME_LIMIT (${limit}) stops the DOS build")
