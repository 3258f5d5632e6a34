# Cross-builds QUENDIX.COM, a real-mode DOS program for a 386 or later:
# clang makes 16-bit code (-m16), the standard headers are those of
# Debian's g++-multilib, ld.lld links with the linker script in
# src/platform/dos and objcopy makes the .COM. No host library is linked.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(QUENDIX_DOS ON)

set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_ASM_COMPILER clang)
set(CMAKE_LINKER ld.lld)
set(CMAKE_OBJCOPY objcopy)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_CXX_FLAGS_INIT "-m16 -march=i386 -fno-exceptions -fno-rtti -fno-pic -fno-stack-protector -fno-asynchronous-unwind-tables -fno-threadsafe-statics")
# -ffreestanding is added by cmake/dos_program.cmake to all but main.cc,
# whose main must keep the name the start-up calls.
set(CMAKE_ASM_FLAGS_INIT "-m16 -march=i386")
# Small beats fast in 64 KB; no configuration adds debug data.
foreach(config DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
  set(CMAKE_CXX_FLAGS_${config}_INIT "-Os")
endforeach()
