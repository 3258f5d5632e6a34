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
  copyLengthPrefixedText(source, sf::thirdTextCount.offset,
                         target.field(to::thirdText));
  copyLengthPrefixedText(source, sf::secondTextCount.offset,
                         target.field(to::secondText));
  copyLengthPrefixedText(source, sf::fourthTextCount.offset,
                         target.field(to::fourthText));
  target.fill(to::zeroBlock, 0x00);

  const std::uint8_t privilege = privilegeForLevel(source.securityLevel());
  target.putByte(to::privilege, privilege);
  target.fill(to::fullPrivilegeMark, privilege == 255 ? 0xFF : 0x00);

  target.putByte(to::copiedByte, source.copiedByte());
  target.putFixed16(to::zeroWordA, 0);

  std::uint16_t flags = 0;
  if (source.flagByteB() != 0) flags |= 1 | 4;
  if (source.flagByteA() & 4) flags |= 2;
  target.putFixed16(to::flags, flags);

  const std::uint16_t packed = packDate(date);
  target.putFixed16(to::packedDateA, packed);
  target.putFixed16(to::packedDateB, packed);
  target.putFixed16(to::zeroWordB, 0);
  target.putFixed16(to::copiedWordC, source.copiedWordC());
  target.putFixed16(to::zeroWordC, 0);
  target.putFixed16(to::copiedWordA, source.copiedWordA());
  target.putFixed32(to::scaledLongA, source.scaledLongA() << 10);
  target.putFixed16(to::copiedWordB, source.copiedWordB());
  target.putFixed32(to::scaledLongB, source.scaledLongB() << 10);
  target.fill(to::zeroTail, 0x00);
  return target;
}

}  // namespace quendix
