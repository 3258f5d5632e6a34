// The end of the run: the end-of-run list, then the end of the process.
#pragma once

namespace quendix {

using EndStep = void (*)();

// Adds a routine that endRun calls, the most recently added first. Returns
// nullptr, and adds nothing, when the list already holds 32 routines.
EndStep registerEndStep(EndStep step);

// Every end of the run comes here: runs the end-of-run list, then has the
// platform end the process with status (Platform::endProcess, which only
// ends it).
[[noreturn]] void endRun(int status);

}  // namespace quendix
