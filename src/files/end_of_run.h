// The end of the run: the end-of-run routine, then the end of the process.
#pragma once

namespace quendix {

using EndStep = void (*)();

// Sets the routine that endRun calls, in place of any set before: the run
// has one, which closes the files still open and then finishes the console.
// Called at the start of a run, which is then not ending.
void registerEndStep(EndStep step);

// Every end of the run comes here: runs the end-of-run routine, then has
// the platform end the process with status (Platform::endProcess, which
// only ends it).
[[noreturn]] void endRun(int status);

// Whether endRun has been called: the end of the run is under way.
bool runEnding();

}  // namespace quendix
