#include "records/convert.h"

#include <algorithm>
#include <array>

#include "platform/block_move.h"
#include "platform/record_path.h"

namespace quendix {

namespace {

// The target is byte-exact, and in it a text is followed by NULs but by 32
// at the most, with blanks after those. Only a field wider than 32 bytes
// can show the blanks: of the four, userName (41 bytes), where a name of
// fewer than 9 characters ends in 9 - n blanks. They are part of the
// format, not a fault to mend.
constexpr std::size_t kMaxNulFill = 32;
constexpr std::size_t kWidestText = simplex::userName.width;

// What follows a text's characters in its field, laid from the count on:
// the NULs, then the blanks, and room for a whole last double word.
struct TextTail {
  alignas(4) std::array<std::uint8_t, kWidestText + 3> bytes{};
  constexpr TextTail() {
    for (std::size_t i = kMaxNulFill; i < bytes.size(); ++i) bytes[i] = ' ';
  }
};
constexpr TextTail kTextTail;

// The count byte alone says how long a text is; it is not compared with
// the room that the source field has. A count larger than the field takes
// the bytes that follow the field in the record: a name counted 35 is its
// 30 character positions, the next text's count byte and 4 bytes after it.
//
// The characters go in whole double words, and the tail is laid over the
// last of them from the count on, in whole double words too: the copy
// writes up to 3 bytes past the field, which the next field's copy (or,
// after text88, zeros103) overwrites, and reads no further than offset
// 92 + 1 + 16 = 109, never past the record.
inline void copyText(const SfUserRecord& source, std::size_t countOffset,
                     std::uint8_t* target, std::size_t width) {
  // Counts of 128 and more have no meaning of their own in SpitFire's
  // files; like any count that fills the field, they take its width.
  const std::size_t copied =
      std::min(static_cast<std::size_t>(source.byteAt(countOffset)), width);
  moveDoubleWords(target, source.bytes().data() + countOffset + 1,
                  (copied + 3) / 4);
  moveDoubleWords(target + copied, kTextTail.bytes.data(),
                  (width - copied + 3) / 4);
}

// Per security level from 0 to 99, and at kOtherLevels for every other
// one (100 up, and the negative ones): the privilege in the low byte, then
// the full-privilege mark's two bytes, as the record lays them out from
// offset 118.
constexpr std::size_t kOtherLevels = 100;

}  // namespace

void copyLengthPrefixedText(const SfUserRecord& source, std::size_t countOffset,
                            std::span<std::uint8_t> target) {
  // The copy's last double words pass the field's end: into a scratch
  // field, of which the field itself is taken.
  std::array<std::uint8_t, kWidestText + 3> scratch;
  copyText(source, countOffset, scratch.data(), target.size());
  std::copy_n(scratch.begin(), target.size(), target.begin());
}

std::uint16_t packDate(BaseDate date) {
  return static_cast<std::uint16_t>((date.day & 0x1F) |
                                    (date.month & 0x0F) << 5 |
                                    (date.yearSince1980 & 0x3F) << 9);
}

namespace {

constexpr std::array<std::uint32_t, kOtherLevels + 1> kPrivileges = [] {
  std::array<std::uint32_t, kOtherLevels + 1> table{};
  for (std::size_t level = 0; level <= kOtherLevels; ++level) {
    const std::uint32_t privilege =
        privilegeForLevel(static_cast<std::int16_t>(level));
    table[level] = privilege | (privilege == 255 ? 0xFFFF00u : 0u);
  }
  return table;
}();

}  // namespace

QUENDIX_RECORD_PATH void convertUserRecord(const SfUserRecord& source,
                                           PackedDate date,
                                           SimplexUserRecord& target) {
  namespace to = simplex;

  // In the target's order: each text's last double word is laid over by
  // the next field.
  const auto copy = [&](Field from, Field into) {
    copyText(source, from.offset, target.at(into), into.width);
  };
  copy(sf::userNameCount, to::userName);
  copy(sf::text62Count, to::text41);
  copy(sf::text31Count, to::text57);
  copy(sf::text92Count, to::text88);
  target.fill(to::zeros103, 0x00);

  // Two neighbouring fields in one store: the low one, then the high one.
  const auto putPair = [&](Field low, std::uint32_t value) {
    target.putFixed32(low, value);
  };
  static_assert(to::fullPrivilegeMark.offset == to::privilege.end() &&
                to::byte121.offset == to::fullPrivilegeMark.end() &&
                to::byte121.end() == to::privilege.offset + 4);
  static_assert(to::flags.offset == to::zero122.end() &&
                to::packedDate128.offset == to::packedDate126.end() &&
                to::word132.offset == to::zero130.end() &&
                to::word136.offset == to::zero134.end());

  // The privilege, its mark and byte121.
  const auto level = static_cast<std::uint16_t>(source.securityLevel());
  const std::uint32_t privilege =
      kPrivileges[level < kOtherLevels ? level : kOtherLevels];
  putPair(to::privilege, privilege | std::uint32_t{source.byte270()} << 24);

  // Bits 0 and 2 of the flag word both follow the one source byte 274 (any
  // value but 0 sets them), bit 1 follows the bit of value 4 in byte 142,
  // and no other source bit is carried: the word is only ever 0, 2, 5 or 7.
  std::uint32_t flags = (source.flags142() & 4u) >> 1;
  if (source.byte274() != 0) flags |= 1 | 4;
  putPair(to::zero122, flags << 16);

  const std::uint32_t packed = date.value;
  putPair(to::packedDate126, packed | packed << 16);
  putPair(to::zero130, std::uint32_t{source.word132()} << 16);
  putPair(to::zero134, std::uint32_t{source.word116()} << 16);
  // The target holds these two values 1024 times as large as the source
  // does, in 32 bits. The shift of an unsigned value is that product modulo
  // 2^32: the 10 bits pushed out above bit 31 are lost (2^22 gives 0), and a
  // value with its top bit set shifts as the bit pattern it is, where a
  // signed multiplication would overflow.
  target.putFixed32(to::dword138, source.dword124() << 10);
  target.putFixed16(to::word142, source.word120());
  target.putFixed32(to::dword144, source.dword128() << 10);
  target.fill(to::zeros148, 0x00);
}

}  // namespace quendix
