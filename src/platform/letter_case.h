// Names compared as DOS compares them: letters without regard to case,
// ASCII only, and / and \ alike, both separating directories. The device
// words, the open-file table and the POSIX lookup of a name in another
// letter case all compare so; the DOS canonical name takes its capitals
// from here too.
#pragma once

#include <cstddef>
#include <string_view>

namespace quendix {

// The capital of an ASCII letter; any other byte as it is.
constexpr char asciiCapital(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether a and b are one name as DOS compares names: ASCII letters
// without regard to case, and / and \ alike.
inline bool equalAsDosNames(std::string_view a, std::string_view b) {
  const auto upper = [](char c) { return c == '/' ? '\\' : asciiCapital(c); };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// The last name of a path: what follows its last / or \.
inline std::string_view lastNameOf(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? path
                                             : path.substr(separator + 1);
}

}  // namespace quendix
