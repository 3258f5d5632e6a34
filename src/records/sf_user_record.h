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
inline constexpr Field text31Count      { 31,   1};
inline constexpr Field text31Chars      { 32,  30};
inline constexpr Field text62Count      { 62,   1};
inline constexpr Field text62Chars      { 63,  29};
inline constexpr Field text92Count      { 92,   1};
inline constexpr Field text92Chars      { 93,  21};
inline constexpr Field securityLevel    {114,   2};  // signed
inline constexpr Field word116          {116,   2};
inline constexpr Field notRead118       {118,   2};
inline constexpr Field word120          {120,   2};
inline constexpr Field notRead122       {122,   2};
inline constexpr Field dword124         {124,   4};
inline constexpr Field dword128         {128,   4};
inline constexpr Field word132          {132,   2};
inline constexpr Field notRead134       {134,   8};
inline constexpr Field flags142         {142,   1};
inline constexpr Field notRead143       {143, 127};
inline constexpr Field byte270          {270,   1};
inline constexpr Field notRead271       {271,   3};
inline constexpr Field byte274          {274,   1};
inline constexpr Field notRead275       {275,  40};

inline constexpr Field layout[] = {
    userNameCount, userNameChars, text31Count, text31Chars,
    text62Count,   text62Chars,   text92Count, text92Chars,
    securityLevel, word116,       notRead118,  word120,
    notRead122,    dword124,      dword128,    word132,
    notRead134,    flags142,      notRead143,  byte270,
    notRead271,    byte274,       notRead275,
};
// clang-format on

}  // namespace sf

class SfUserRecord {
 public:
  static constexpr std::size_t kSize = 315;

  // The raw bytes, as read from the file.
  std::span<std::uint8_t, kSize> bytes() { return bytes_; }
  std::span<const std::uint8_t, kSize> bytes() const { return bytes_; }

  std::int16_t securityLevel() const {
    return static_cast<std::int16_t>(word(sf::securityLevel));
  }
  std::uint16_t word116() const { return word(sf::word116); }
  std::uint16_t word120() const { return word(sf::word120); }
  std::uint16_t word132() const { return word(sf::word132); }
  std::uint32_t dword124() const { return dword(sf::dword124); }
  std::uint32_t dword128() const { return dword(sf::dword128); }
  std::uint8_t flags142() const { return byteAt(sf::flags142); }
  std::uint8_t byte270() const { return byteAt(sf::byte270); }
  std::uint8_t byte274() const { return byteAt(sf::byte274); }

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
