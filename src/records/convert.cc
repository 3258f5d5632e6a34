#include "records/convert.h"

#include <algorithm>

namespace quendix {

namespace {

constexpr std::size_t kMaxNulFill = 32;

// Counts of 128 and more have no meaning of their own in SpitFire's files;
// they are taken like any count that fills the field.
constexpr std::size_t kLargestCount = 127;

}  // namespace

void copyLengthPrefixedText(const SfUserRecord& source, std::size_t countOffset,
                            std::span<std::uint8_t> target) {
  const std::size_t width = target.size();
  std::size_t count = source.byteAt(countOffset);
  if (count > kLargestCount) count = width;

  const std::size_t copied = std::min(count, width);
  const std::size_t nuls = std::min(width - copied, kMaxNulFill);
  std::size_t i = 0;
  for (; i < copied; ++i) target[i] = source.byteAt(countOffset + 1 + i);
  for (; i < copied + nuls; ++i) target[i] = 0x00;
  for (; i < width; ++i) target[i] = 0x20;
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

SimplexUserRecord convertUserRecord(const SfUserRecord& source, BaseDate date) {
  namespace to = simplex;
  SimplexUserRecord target;

  copyLengthPrefixedText(source, sf::userNameCount.offset,
                         target.field(to::userName));
  copyLengthPrefixedText(source, sf::text62Count.offset,
                         target.field(to::text41));
  copyLengthPrefixedText(source, sf::text31Count.offset,
                         target.field(to::text57));
  copyLengthPrefixedText(source, sf::text92Count.offset,
                         target.field(to::text88));
  target.fill(to::zeros103, 0x00);

  const std::uint8_t privilege = privilegeForLevel(source.securityLevel());
  target.putByte(to::privilege, privilege);
  target.fill(to::fullPrivilegeMark, privilege == 255 ? 0xFF : 0x00);

  target.putByte(to::byte121, source.byte270());
  target.putFixed16(to::zero122, 0);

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
  target.putFixed32(to::dword138, source.dword124() << 10);
  target.putFixed16(to::word142, source.word120());
  target.putFixed32(to::dword144, source.dword128() << 10);
  target.fill(to::zeros148, 0x00);
  return target;
}

}  // namespace quendix
