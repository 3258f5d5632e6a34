#include "support/as_nobody.h"

#include <unistd.h>

#include <cstdlib>

namespace quendix::testing {

namespace fs = std::filesystem;

std::string nobodyRefused() {
  if (::geteuid() != 0) return "needs root, to run as nobody";
  if (std::system("command -v setpriv >/dev/null") != 0) {
    return "needs setpriv";
  }
  return "";
}

void makeSimplexUnreadableToNobody(const fs::path& dir) {
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  fs::permissions(dir / "SIMPLEX", static_cast<fs::perms>(0333));
}

}  // namespace quendix::testing
