// Standard output and standard error where either is a file on a disk:
// what the run writes there is held back until the user files are open
// and known not to be that file, since a console line written into a user
// file would become a record, or a record's bytes. A terminal, a pipe or
// a device gets each line as it goes.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace quendix {

// From here on, what goes to a standard output or error that is a file on
// a disk is held back.
void holdBackOutputToFiles();

// Writes bytes to standard output or error, or holds them back. What is
// held back is answered as written.
IoResult writeStandard(Handle handle, std::string_view bytes);

// The handle is one of the user files: nothing held for it, and nothing
// written to it from now on, goes there.
void dropOutputTo(Handle handle);

// Where a failure report goes: standard error, or standard output where
// standard error is one of the user files; -1 where both are.
Handle reportHandle();

// Writes what was held back, in the order it came, and holds nothing
// more: the user files are open and checked. A console line that the file
// refuses stops the run as it would have at its first write.
void releaseHeldOutput();

// The same at the end of a run that ends sooner: a refusal then goes
// unreported, as the run's last line end does.
void releaseHeldOutputAtEnd();

}  // namespace quendix
