// Runs of the program as nobody, an ordinary user, from a test that runs
// as root.
#pragma once

#include <filesystem>
#include <string>

// The start of a shell command that runs the rest as nobody, with no
// groups.
#define QUENDIX_AS_NOBODY \
  "setpriv --reuid=nobody --regid=nogroup --clear-groups "

namespace quendix::testing {

// Why the machine cannot run the program as nobody, or "": it takes root,
// to change user, and setpriv.
std::string nobodyRefused();

// dir, made by the test, opened to nobody, whose SIMPLEX directory nobody
// may write and search but not read (mode 333): it cannot be opened to
// force a new file's entry to the disk.
void makeSimplexUnreadableToNobody(const std::filesystem::path& dir);

}  // namespace quendix::testing
