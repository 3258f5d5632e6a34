#include "records/convert.h"

#include <algorithm>
#include <cstring>

#include "platform/record_path.h"
namespace quendix {

namespace {

// The target is byte-exact, and in it a text is followed by NULs but by 32
// at the most, with blanks after those. Only a field wider than 32 bytes
// can show the blanks: of the four, userName (41 bytes), where a name of
// fewer than 9 characters ends in 9 - n blanks. They are part of the
// format, not a fault to mend.
constexpr std::size_t kMaxNulFill = 32;

// The count byte alone says how long a text is; it is not compared with
// the room that the source field has. A count larger than the field takes
// the bytes that follow the field in the record: a name counted 35 is its
// 30 character positions, the next text's count byte and 4 bytes after it.
// The copy never passes the target's width, so it reads no further than
// offset 92 + 15 = 107 and never leaves the record.
//
// Inline, so that in convertUserRecord each field's width is a constant:
// the NULs are then laid over the whole field by a few wide stores, the
// characters copied over them in one block move, and only a name of fewer
// than 9 characters needs a fill of blanks after its 32 NULs.
inline void copyText(const SfUserRecord& source, std::size_t countOffset,
                     std::uint8_t* target, std::size_t width) {
  // Counts of 128 and more have no meaning of their own in SpitFire's
  // files; like any count that fills the field, they take its width.
  const std::size_t copied =
      std::min(static_cast<std::size_t>(source.byteAt(countOffset)), width);
  std::fill_n(target, width, std::uint8_t{0x00});
  std::memcpy(target, source.bytes().data() + countOffset + 1, copied);
  if (width - copied > kMaxNulFill) {
    std::fill(target + copied + kMaxNulFill, target + width,
              std::uint8_t{0x20});
  }
}

}  // namespace

void copyLengthPrefixedText(const SfUserRecord& source, std::size_t countOffset,
                            std::span<std::uint8_t> target) {
  copyText(source, countOffset, target.data(), target.size());
}

std::uint8_t privilegeForLevel(std::int16_t securityLevel) {
  if (securityLevel < 0 || securityLevel >= 100) return 255;
  if (securityLevel == 0) return 0;
  if (securityLevel < 10) return 1;
  return static_cast<std::uint8_t>(securityLevel / 10 * 10);
}

std::uint16_t packDate(BaseDate date) {
  return static_cast<std::uint16_t>((date.day & 0x1F) |
                                    (date.month & 0x0F) << 5 |
                                    (date.yearSince1980 & 0x3F) << 9);
}

QUENDIX_RECORD_PATH void convertUserRecord(const SfUserRecord& source,
                                           BaseDate date,
                                           SimplexUserRecord& target) {
  namespace to = simplex;

  const auto copy = [&](Field from, Field into) {
    copyText(source, from.offset, target.at(into), into.width);
  };
  copy(sf::userNameCount, to::userName);
  copy(sf::text62Count, to::text41);
  copy(sf::text31Count, to::text57);
  copy(sf::text92Count, to::text88);
  target.fill(to::zeros103, 0x00);

  const std::uint8_t privilege = privilegeForLevel(source.securityLevel());
  target.putByte(to::privilege, privilege);
  target.fill(to::fullPrivilegeMark, privilege == 255 ? 0xFF : 0x00);

  target.putByte(to::byte121, source.byte270());
  target.putFixed16(to::zero122, 0);

  // Bits 0 and 2 of the flag word both follow the one source byte 274 (any
  // value but 0 sets them), bit 1 follows the bit of value 4 in byte 142,
  // and no other source bit is carried: the word is only ever 0, 2, 5 or 7.
  std::uint16_t flags = 0;
  if (source.byte274() != 0) flags |= 1 | 4;
  if (source.flags142() & 4) flags |= 2;
  target.putFixed16(to::flags, flags);

  const std::uint16_t packed = packDate(date);
  target.putFixed16(to::packedDate126, packed);
  target.putFixed16(to::packedDate128, packed);
  target.putFixed16(to::zero130, 0);
  target.putFixed16(to::word132, source.word132());
  target.putFixed16(to::zero134, 0);
  target.putFixed16(to::word136, source.word116());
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
