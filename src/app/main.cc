// QUENDIX: converts a SpitFire user file into a SIMPLEX 1.03 USERLIST.BBS.
// The conversion reads no arguments and no environment: the operator's
// two answers are its only choices. --help and --version answer instead.

#include <cstddef>

#include "app/options.h"
#include "app/run.h"

int main(int argc, char* argv[]) {
  quendix::startProgram();
  // argv[0] is the program's name, when there is one at all.
  const auto count = static_cast<std::size_t>(argc > 1 ? argc - 1 : 0);
  quendix::answerOptions({argc > 0 ? argv + 1 : argv, count});
  quendix::runConversion();
}
