// One record of the SIMPLEX 1.03 user file (USERLIST.BBS): 152 bytes,
// packed, little-endian, built field by field at fixed offsets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "records/field.h"
#include "records/little_endian.h"

namespace quendix {

namespace simplex {

// Texts are fixed-width and NUL-filled after their characters.
// clang-format off
//                                       offset width
inline constexpr Field userName           {  0,  41};
inline constexpr Field thirdText          { 41,  16};
inline constexpr Field secondText         { 57,  31};
inline constexpr Field fourthText         { 88,  15};
inline constexpr Field zeroBlock          {103,  15};
inline constexpr Field privilege          {118,   1};
inline constexpr Field fullPrivilegeMark  {119,   2};
inline constexpr Field copiedByte         {121,   1};
inline constexpr Field zeroWordA          {122,   2};
inline constexpr Field flags              {124,   2};
inline constexpr Field packedDateA        {126,   2};
inline constexpr Field packedDateB        {128,   2};
inline constexpr Field zeroWordB          {130,   2};
inline constexpr Field copiedWordC        {132,   2};
inline constexpr Field zeroWordC          {134,   2};
inline constexpr Field copiedWordA        {136,   2};
inline constexpr Field scaledLongA        {138,   4};
inline constexpr Field copiedWordB        {142,   2};
inline constexpr Field scaledLongB        {144,   4};
inline constexpr Field zeroTail           {148,   4};

inline constexpr Field layout[] = {
    userName,    thirdText,   secondText,  fourthText,        zeroBlock,
    privilege,   fullPrivilegeMark,        copiedByte,        zeroWordA,
    flags,       packedDateA, packedDateB, zeroWordB,         copiedWordC,
    zeroWordC,   copiedWordA, scaledLongA, copiedWordB,       scaledLongB,
    zeroTail,
};
// clang-format on

}  // namespace simplex

class SimplexUserRecord {
 public:
  static constexpr std::size_t kSize = 152;

  std::span<const std::uint8_t, kSize> bytes() const { return bytes_; }

  std::span<std::uint8_t> field(Field f) {
    return std::span<std::uint8_t>(bytes_).subspan(f.offset, f.width);
  }
  std::span<const std::uint8_t> field(Field f) const {
    return std::span<const std::uint8_t>(bytes_).subspan(f.offset, f.width);
  }

  void fill(Field f, std::uint8_t value) {
    for (std::uint8_t& b : field(f)) b = value;
  }
  void putByte(Field f, std::uint8_t value) { bytes_[f.offset] = value; }
  void putFixed16(Field f, std::uint16_t value) {
    encodeFixed16(&bytes_[f.offset], value);
  }
  void putFixed32(Field f, std::uint32_t value) {
    encodeFixed32(&bytes_[f.offset], value);
  }

  std::span<const std::uint8_t> userName() const {
    return field(simplex::userName);
  }
  std::uint8_t privilege() const { return bytes_[simplex::privilege.offset]; }
  std::uint16_t flags() const {
    return decodeFixed16(&bytes_[simplex::flags.offset]);
  }

 private:
  static_assert(coversExactly(simplex::layout, kSize));

  std::array<std::uint8_t, kSize> bytes_{};
};

}  // namespace quendix
