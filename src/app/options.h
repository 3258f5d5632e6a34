// The command line. The conversion itself takes no arguments; --help and
// --version (and /? where that asks for help) answer on standard output
// and end the program, before anything else is done. Every other argument
// is ignored.
#pragma once

#include <span>

namespace quendix {

// Answers the first argument that is --help or --version and ends the
// process with status 0; returns when no argument is either.
void answerOptions(std::span<char* const> arguments);

}  // namespace quendix
