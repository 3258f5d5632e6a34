#include "support/expected_record.h"

#include <algorithm>

#include "support/filler.h"

namespace quendix::testing {

std::string littleEndian16(std::uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string expectedUserName(const std::string& name) {
  const std::size_t nulCount = std::min<std::size_t>(41 - name.size(), 32);
  return name + nuls(nulCount) + blanks(41 - name.size() - nulCount);
}

std::string expectedSimplexRecord(const std::string& name,
                                  std::uint8_t privilege,
                                  std::uint16_t packed) {
  std::string r = expectedUserName(name);
  // The three empty texts (16, 31 and 15 bytes) and 15 zero bytes.
  r += nuls(16 + 31 + 15 + 15);
  // At 118 the privilege, at 119 two bytes FFh for privilege 255, else 0;
  // then the byte at 121, two zero bytes and the flag word, all 0.
  r += static_cast<char>(privilege);
  r += privilege == 255 ? std::string("\xFF\xFF") : nuls(2);
  r += nuls(1 + 2 + 2);
  // At 126 and 128 the day; the rest (130 to 151) is 0 for such a user.
  r += littleEndian16(packed) + littleEndian16(packed);
  r += nuls(22);
  return r;
}

}  // namespace quendix::testing
