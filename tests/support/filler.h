// Runs of filler bytes for expected output and records: n blanks, n NULs.
#pragma once

#include <cstddef>
#include <string>

namespace quendix::testing {

inline std::string blanks(std::size_t n) { return std::string(n, ' '); }
inline std::string nuls(std::size_t n) { return std::string(n, '\0'); }

}  // namespace quendix::testing
