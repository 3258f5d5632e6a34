// One record of the SpitFire user file (SFUSERS.DAT): 315 bytes, packed,
// little-endian. The view decodes each field from its fixed offset; it never
// overlays a structure on the bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "records/field.h"
#include "records/little_endian.h"

namespace quendix {

namespace sf {

// Texts are a count byte followed by character positions.
// clang-format off
//                                     offset width
inline constexpr Field userNameCount    {  0,   1};
inline constexpr Field userNameChars    {  1,  30};
inline constexpr Field secondTextCount  { 31,   1};
inline constexpr Field secondTextChars  { 32,  30};
inline constexpr Field thirdTextCount   { 62,   1};
inline constexpr Field thirdTextChars   { 63,  29};
inline constexpr Field fourthTextCount  { 92,   1};
inline constexpr Field fourthTextChars  { 93,  21};
inline constexpr Field securityLevel    {114,   2};  // signed
inline constexpr Field copiedWordA      {116,   2};
inline constexpr Field notRead118       {118,   2};
inline constexpr Field copiedWordB      {120,   2};
inline constexpr Field notRead122       {122,   2};
inline constexpr Field scaledLongA      {124,   4};
inline constexpr Field scaledLongB      {128,   4};
inline constexpr Field copiedWordC      {132,   2};
inline constexpr Field notRead134       {134,   8};
inline constexpr Field flagByteA        {142,   1};
inline constexpr Field notRead143       {143, 127};
inline constexpr Field copiedByte       {270,   1};
inline constexpr Field notRead271       {271,   3};
inline constexpr Field flagByteB        {274,   1};
inline constexpr Field notRead275       {275,  40};

inline constexpr Field layout[] = {
    userNameCount, userNameChars,   secondTextCount, secondTextChars,
    thirdTextCount, thirdTextChars, fourthTextCount, fourthTextChars,
    securityLevel, copiedWordA,     notRead118,      copiedWordB,
    notRead122,    scaledLongA,     scaledLongB,     copiedWordC,
    notRead134,    flagByteA,       notRead143,      copiedByte,
    notRead271,    flagByteB,       notRead275,
};
// clang-format on

}  // namespace sf

class SfUserRecord {
 public:
  static constexpr std::size_t kSize = 315;

  // The raw bytes, as read from the file.
  std::span<std::uint8_t, kSize> bytes() { return bytes_; }
  std::span<const std::uint8_t, kSize> bytes() const { return bytes_; }

  // Any field's bytes, the stretches that are not read included.
  std::span<const std::uint8_t> raw(Field field) const {
    return std::span<const std::uint8_t>(bytes_).subspan(field.offset,
                                                         field.width);
  }

  std::uint8_t userNameCount() const { return byteAt(sf::userNameCount); }
  std::uint8_t secondTextCount() const { return byteAt(sf::secondTextCount); }
  std::uint8_t thirdTextCount() const { return byteAt(sf::thirdTextCount); }
  std::uint8_t fourthTextCount() const { return byteAt(sf::fourthTextCount); }
  std::span<const std::uint8_t> userNameChars() const {
    return raw(sf::userNameChars);
  }
  std::span<const std::uint8_t> secondTextChars() const {
    return raw(sf::secondTextChars);
  }
  std::span<const std::uint8_t> thirdTextChars() const {
    return raw(sf::thirdTextChars);
  }
  std::span<const std::uint8_t> fourthTextChars() const {
    return raw(sf::fourthTextChars);
  }

  std::int16_t securityLevel() const {
    return static_cast<std::int16_t>(word(sf::securityLevel));
  }
  std::uint16_t copiedWordA() const { return word(sf::copiedWordA); }
  std::uint16_t copiedWordB() const { return word(sf::copiedWordB); }
  std::uint16_t copiedWordC() const { return word(sf::copiedWordC); }
  std::uint32_t scaledLongA() const { return dword(sf::scaledLongA); }
  std::uint32_t scaledLongB() const { return dword(sf::scaledLongB); }
  std::uint8_t flagByteA() const { return byteAt(sf::flagByteA); }
  std::uint8_t copiedByte() const { return byteAt(sf::copiedByte); }
  std::uint8_t flagByteB() const { return byteAt(sf::flagByteB); }

  // The byte at any offset of the record; text copies read through this.
  std::uint8_t byteAt(std::size_t offset) const { return bytes_[offset]; }
  std::uint8_t byteAt(Field field) const { return bytes_[field.offset]; }

 private:
  static_assert(coversExactly(sf::layout, kSize));

  std::uint16_t word(Field field) const {
    return decodeFixed16(&bytes_[field.offset]);
  }
  std::uint32_t dword(Field field) const {
    return decodeFixed32(&bytes_[field.offset]);
  }

  std::array<std::uint8_t, kSize> bytes_{};
};

}  // namespace quendix
