# The flags of every build type of the DOS build: the one optimisation
# level that cmake/dos.cmake chooses, and nothing else. CMake reads this
# after its own flags for the compiler and before it uses them.
foreach(lang CXX ASM)
  foreach(config DEBUG RELEASE RELWITHDEBINFO MINSIZEREL)
    set(CMAKE_${lang}_FLAGS_${config}_INIT "${QUENDIX_DOS_OPTIMIZATION}")
  endforeach()
endforeach()
