// The end of the run: the end-of-run routine, then the end of the process.
#pragma once

namespace quendix {

using EndStep = void (*)();

// Sets the routine that endRun calls: the run has one, which closes the
// files still open and then finishes the console. Called at the start of a
// run, which is then not ending. There is room for one only, and a second
// one while the first is set would silently take its place, leaving files
// open and lines unwritten: that is a fault of the program, which stops it
// at once (std::abort) before anything else runs.
void registerEndStep(EndStep step);

// Every end of the run comes here: runs the end-of-run routine, then has
// the platform end the process with status (Platform::endProcess, which
// only ends it).
[[noreturn]] void endRun(int status);

// Whether endRun has been called: the end of the run is under way.
bool runEnding();

}  // namespace quendix
