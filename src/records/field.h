// A field of a fixed-length record: where it starts and how many bytes it
// takes. The layouts list their fields in offset order; coversExactly()
// proves at compile time that such a list leaves no gap and no overlap.
//
// A field is named for what it holds where that is known: userName,
// securityLevel, privilege, fullPrivilegeMark, flags. What the other fields
// mean to SpitFire and SIMPLEX is not known, so they are named for their
// kind and their offset in their own record: text62 is the text that starts
// at offset 62, word116 a 16-bit word, dword124 a 32-bit value, byte270 a
// byte, flags142 a byte of flag bits, packedDate126 a packed date; zero122
// holds 0 in every record this program writes, and notRead118 is a stretch
// that the conversion never reads. convert.cc says which source field goes
// where.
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
