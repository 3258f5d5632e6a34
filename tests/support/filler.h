// Runs of filler bytes for expected output and records: n blanks, n NULs;
// and a name blank-filled to its answer's field.
#pragma once

#include <cstddef>
#include <string>

namespace quendix::testing {

inline std::string blanks(std::size_t n) { return std::string(n, ' '); }
inline std::string nuls(std::size_t n) { return std::string(n, '\0'); }

// A name as an answer leaves it in its 32-character field: blanks after
// it, a longer one kept whole.
inline std::string answerField(std::string name) {
  if (name.size() < 32) name.resize(32, ' ');
  return name;
}

}  // namespace quendix::testing
