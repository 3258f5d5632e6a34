// Names compared as DOS compares them: letters without regard to case,
// ASCII only. The device words, the open-file table, the POSIX lookup of a
// name in another letter case and the DOS canonical name all take their
// capitals from here.
#pragma once

#include <cstddef>
#include <string_view>

namespace quendix {

// The capital of an ASCII letter; any other byte as it is.
constexpr char asciiCapital(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiCapital(a[i]) != asciiCapital(b[i])) return false;
  }
  return true;
}

}  // namespace quendix
