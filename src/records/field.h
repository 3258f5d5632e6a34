// A field of a fixed-length record: where it starts and how many bytes it
// takes. The layouts list their fields in offset order; coversExactly()
// proves at compile time that such a list leaves no gap and no overlap.
#pragma once

#include <cstddef>

namespace quendix {

struct Field {
  std::size_t offset;
  std::size_t width;

  constexpr std::size_t end() const { return offset + width; }
};

template <std::size_t N>
constexpr bool coversExactly(const Field (&fields)[N], std::size_t size) {
  std::size_t next = 0;
  for (const Field& field : fields) {
    if (field.offset != next || field.width == 0) return false;
    next = field.end();
  }
  return next == size;
}

}  // namespace quendix
