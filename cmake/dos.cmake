# Cross-builds QUENDIX.COM, a real-mode DOS program for a 386 or later:
# clang makes 16-bit code (-m16) with the headers of a 32-bit x86 C++
# standard library (on Debian, those of g++-multilib; the top-level build
# checks that clang finds them), ld.lld links with the linker script made
# from src/platform/dos/com.ld.in and objcopy makes the .COM. No host
# library is linked.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(QUENDIX_DOS ON)

# The compiler: the clang++ that the top-level build found and hands
# over (cmake/dos_cross_build.cmake), so that the DOS build is made with
# the same one; clang++ on the path when this toolchain is used alone. It
# also assembles the start-up.
if(NOT QUENDIX_DOS_CLANG)
  find_program(QUENDIX_DOS_CLANG clang++ REQUIRED)
endif()
set(CMAKE_CXX_COMPILER ${QUENDIX_DOS_CLANG})
set(CMAKE_ASM_COMPILER ${QUENDIX_DOS_CLANG})
set(CMAKE_LINKER ld.lld)
set(CMAKE_OBJCOPY objcopy)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Small structures (a read's or a write's answer) come back in registers,
# the first three arguments of a call go in registers (the start-up hands
# main its two in EAX and EDX too, and routines of assembly that take
# theirs on the stack say so), and the others are stored into the
# caller's frame rather than pushed: fewer instructions and bytes on the
# way of every record, and each function's frame is all the stack it
# takes.
set(CMAKE_CXX_FLAGS_INIT "-m16 -march=i386 -fno-exceptions -fno-rtti -fno-pic -fno-stack-protector -fno-asynchronous-unwind-tables -fno-threadsafe-statics -freg-struct-return -mregparm=3 -mllvm -no-x86-call-frame-opt")
# -ffreestanding is added by cmake/dos_program.cmake to all but main.cc,
# whose main must keep the name the start-up calls.
set(CMAKE_ASM_FLAGS_INIT "-m16 -march=i386")
# One optimisation level, whatever the build type: CMake's own flags of a
# build type (RelWithDebInfo's -O2 -g, say) come after the toolchain's and
# would win, so cmake/dos_flags.cmake puts this level in their place, and
# no build type adds debug data. -O2, not -Os: measured by bench/dosbox.sh,
# -O2 converts about 5% faster per record; cmake/dos_program.cmake makes
# the files that no record passes through with -Os, so that the program
# stays inside the memory its texts promise.
set(QUENDIX_DOS_OPTIMIZATION -O2)
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/dos_flags.cmake)
