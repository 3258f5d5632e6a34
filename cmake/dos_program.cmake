# The DOS build, included by the top level when cmake/dos.cmake is the
# toolchain: QUENDIX.COM over the DOS platform, the helpers of the tests
# under DOSBox, and the DOS zip. Nothing of the host build (its platform,
# tests, example generator, fuzzers) is made here.
enable_language(ASM)
set(dos_dir ${PROJECT_SOURCE_DIR}/src/platform/dos)

# The linker script: com.ld.in through the C preprocessor, for the sizes
# and places in dos_layout.h, which the C++ files and the start-up take
# too.
set(dos_linker_script ${CMAKE_BINARY_DIR}/com.ld)
add_custom_command(OUTPUT ${dos_linker_script}
  COMMAND ${CMAKE_CXX_COMPILER} -E -P -x c -I ${PROJECT_SOURCE_DIR}/src
    -MD -MF ${dos_linker_script}.d -MT ${dos_linker_script}
    ${dos_dir}/com.ld.in -o ${dos_linker_script}
  MAIN_DEPENDENCY ${dos_dir}/com.ld.in
  DEPFILE ${dos_linker_script}.d
  COMMENT "Making the linker script com.ld")
add_custom_target(dos_linker_script DEPENDS ${dos_linker_script})
set(CMAKE_CXX_LINK_EXECUTABLE
  "<CMAKE_LINKER> -m elf_i386 -T ${dos_linker_script} <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")

target_sources(quendix_core PRIVATE
  src/platform/dos/dos_platform.cc src/platform/dos/dos_errors.cc
  src/platform/dos/dos_canonical_name.cc)
target_include_directories(quendix_core PUBLIC src)
target_link_libraries(quendix_core PRIVATE quendix_warnings)
# Freestanding: no host library is there. The stack check: every function
# that is not inlined calls the run-time's check on entry, with its frame
# made (runtime.cc).
set(dos_stack_check -finstrument-function-entry-bare)
# Each function's frame, for the check of the deepest chain of calls
# (cmake/dos_check_stack.cmake), which reads the calls from binutils'
# objdump, beside the objcopy that makes each .COM.
target_compile_options(quendix_core PRIVATE -fstack-usage)
find_program(QUENDIX_DOS_OBJDUMP objdump REQUIRED)
target_compile_options(quendix_core PRIVATE -ffreestanding)
# The one list of the files that every record passes through, and that
# hold nothing else: the record loop, the conversion and the progress
# line's record work. They are made fast (cmake/dos.cmake's -O2); every
# other file of the program is made small (-Os), for nothing there runs
# once a record and the program must keep to the memory its texts
# promise. A record's three INT 21h calls are made inline in the record
# loop (src/platform/dos/dos_record_io.h).
set(dos_record_path_sources
  src/app/record_loop.cc src/app/progress_line.cc src/records/convert.cc)
get_target_property(dos_core_sources quendix_core SOURCES)
foreach(source IN LISTS dos_core_sources)
  if(NOT source IN_LIST dos_record_path_sources)
    set_source_files_properties(${source}
      TARGET_DIRECTORY quendix_core PROPERTIES COMPILE_OPTIONS -Os)
  endif()
endforeach()
target_compile_options(quendix_core PUBLIC ${dos_stack_check})

# The start-up and the run-time, unchecked: they run before and beneath
# the stack check, which they hold; it stops a frame that reaches into the
# lowest reserve bytes of the stack. -fno-builtin keeps the compiler from
# turning their loops back into calls of themselves.
include(cmake/dos_guard.cmake)
# reserve names the stack reserve in dos_layout.h that the stack check
# keeps.
function(add_dos_runtime name reserve)
  add_library(${name} OBJECT ${dos_dir}/crt0.S ${dos_dir}/runtime.cc)
  target_include_directories(${name} PRIVATE src ${PROJECT_BINARY_DIR}/generated)
  target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-ffreestanding -fno-builtin -fstack-usage>)
  target_compile_definitions(${name} PRIVATE QUENDIX_STACK_RESERVE=${reserve})
  target_link_libraries(${name} PRIVATE quendix_warnings)
endfunction()
add_dos_runtime(dos_runtime DOS_STACK_RESERVE)

# A DOS program NAME.COM from the ELF program target, made by the target
# <target>_com. The COM file is an output of its own rather than a step
# after the link, so that a build finds it missing (a clean of the host
# build removes it) and makes it again. It is checked before it takes its
# name, so that a COM that fails the check is never left to pass later.
function(add_dos_com target name)
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${dos_linker_script})
  add_dependencies(${target} dos_linker_script)
  set(com ${CMAKE_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${com}
    COMMAND ${CMAKE_OBJCOPY} -O binary $<TARGET_FILE:${target}> ${com}.new
    COMMAND ${CMAKE_COMMAND} -DCOM=${com}.new -DNAME=${com}
      -P ${PROJECT_SOURCE_DIR}/cmake/dos_check_com.cmake
    COMMAND ${CMAKE_COMMAND} -E rename ${com}.new ${com}
    DEPENDS ${target} ${PROJECT_SOURCE_DIR}/cmake/dos_check_com.cmake
    VERBATIM)
  add_custom_target(${target}_com ALL DEPENDS ${com})
endfunction()

# The deepest chain of calls of the program against its stack less the
# reserve named reserve (dos_layout.h), from the frames of the program's
# own objects and those of its run-time.
function(check_dos_stack target runtime reserve)
  set(objects ${CMAKE_BINARY_DIR}/CMakeFiles)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DELF=$<TARGET_FILE:${target}>
      -DOBJDUMP=${QUENDIX_DOS_OBJDUMP}
      -DFRAMES=${objects}/quendix_core.dir,${objects}/${runtime}.dir,${objects}/${target}.dir
      -DRESERVE=${reserve}
      -P ${PROJECT_SOURCE_DIR}/cmake/dos_check_stack.cmake
    VERBATIM)
endfunction()

add_executable(quendix src/app/main.cc)
target_compile_options(quendix PRIVATE -fstack-usage)
target_link_libraries(quendix PRIVATE quendix_core dos_runtime quendix_warnings)
check_dos_stack(quendix dos_runtime DOS_STACK_RESERVE)
add_dos_com(quendix QUENDIX.COM)

# bench/dosbox.sh's programs: the floor that QUENDIX.COM is measured
# against, a converter written by hand in assembly (FLOOR.COM), the same
# program with only its DOS calls (CALLS.COM), both made by nasm where it
# is installed, and the clock read before and after each run.
find_program(QUENDIX_NASM nasm)
if(QUENDIX_NASM)
  foreach(floor FLOOR CALLS)
    set(defines "")
    if(floor STREQUAL "CALLS")
      set(defines -DCALLS_ONLY)
    endif()
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${floor}.COM
      COMMAND ${QUENDIX_NASM} -f bin ${defines}
        -o ${CMAKE_BINARY_DIR}/${floor}.COM ${PROJECT_SOURCE_DIR}/bench/dos_floor.asm
      MAIN_DEPENDENCY ${PROJECT_SOURCE_DIR}/bench/dos_floor.asm
      COMMENT "Assembling ${floor}.COM")
    list(APPEND floors ${CMAKE_BINARY_DIR}/${floor}.COM)
  endforeach()
  add_custom_target(dos_floor ALL DEPENDS ${floors})
else()
  message(STATUS "FLOOR.COM and CALLS.COM, bench/dosbox.sh's floor, are not made: they need nasm, which was not found (Debian: nasm)")
endif()
add_executable(dos_clock bench/dos_clock.cc)
target_include_directories(dos_clock PRIVATE src)
target_link_libraries(dos_clock PRIVATE dos_runtime quendix_warnings)
add_dos_com(dos_clock CLOCK.COM)

# The helper of the tests under DOSBox (tests/dos), a program that
# overflows its stack, one that writes through a null pointer, and
# QUENDIX.COM with a larger stack reserve.
option(QUENDIX_DOS_HELPER "Build the DOS helpers of the tests" OFF)
if(QUENDIX_DOS_HELPER)
  add_executable(dosrun tests/dos/dosrun.cc tests/dos/dosrun_hooks.S)
  target_include_directories(dosrun PRIVATE src)
  target_link_libraries(dosrun PRIVATE dos_runtime quendix_warnings)
  add_dos_com(dosrun DOSRUN.COM)
  add_executable(deep tests/dos/deep.cc)
  target_compile_options(deep PRIVATE ${dos_stack_check})
  target_link_libraries(deep PRIVATE dos_runtime quendix_warnings)
  add_dos_com(deep DEEP.COM)
  add_executable(null_pointer tests/dos/null_pointer.cc)
  target_link_libraries(null_pointer PRIVATE quendix_core dos_runtime quendix_warnings)
  add_dos_com(null_pointer NULLPTR.COM)
  # QUENDIX.COM again with the larger reserve: the tests run every case
  # with it too, so that each path they take is seen to leave the reserve
  # to spare.
  add_dos_runtime(dos_runtime_spare DOS_SPARE_STACK_RESERVE)
  add_executable(quendix_spare src/app/main.cc)
  target_compile_options(quendix_spare PRIVATE -fstack-usage)
  target_link_libraries(quendix_spare PRIVATE quendix_core dos_runtime_spare quendix_warnings)
  add_dos_com(quendix_spare QUENDIXS.COM)
endif()

# What is installed, and the DOS zip made of it.
add_subdirectory(packaging)
