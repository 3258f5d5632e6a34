// The end of the run: the end-of-run list, the process exit and the
// platform's own stop for a divide fault.
#pragma once

namespace quendix {

using EndStep = void (*)();

// Adds a routine that endRun calls, the most recently added first. Returns
// nullptr, and adds nothing, when the list already holds 32 routines.
EndStep registerEndStep(EndStep step);

// Runs the end-of-run list and ends the process with status.
[[noreturn]] void endRun(int status);

// "run-time error R6003" on standard error, the end-of-run list, status 255.
// Safe to call from a signal handler: everything it reaches only closes
// handles and writes.
[[noreturn]] void divideFaultStop();

}  // namespace quendix
