// The conversion run: the whole program from the first banner line to the
// end of the process.
#pragma once

namespace quendix {

// Platform start-up, the console set-up and the one end-of-run routine.
void startProgram();

// Asks for the two names, converts every source record into the target
// record of the same number, and ends the process.
[[noreturn]] void runConversion();

}  // namespace quendix
