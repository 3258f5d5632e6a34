// One record of the SIMPLEX 1.03 user file (USERLIST.BBS): 152 bytes,
// packed, little-endian, built field by field at fixed offsets.
#pragma once

#include <algorithm>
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
inline constexpr Field text41             { 41,  16};
inline constexpr Field text57             { 57,  31};
inline constexpr Field text88             { 88,  15};
inline constexpr Field zeros103           {103,  15};
inline constexpr Field privilege          {118,   1};
inline constexpr Field fullPrivilegeMark  {119,   2};
inline constexpr Field byte121            {121,   1};
inline constexpr Field zero122            {122,   2};
inline constexpr Field flags              {124,   2};
inline constexpr Field packedDate126      {126,   2};
inline constexpr Field packedDate128      {128,   2};
inline constexpr Field zero130            {130,   2};
inline constexpr Field word132            {132,   2};
inline constexpr Field zero134            {134,   2};
inline constexpr Field word136            {136,   2};
inline constexpr Field dword138           {138,   4};
inline constexpr Field word142            {142,   2};
inline constexpr Field dword144           {144,   4};
inline constexpr Field zeros148           {148,   4};

inline constexpr Field layout[] = {
    userName,    text41,        text57,        text88,   zeros103,
    privilege,   fullPrivilegeMark,            byte121,  zero122,
    flags,       packedDate126, packedDate128, zero130,  word132,
    zero134,     word136,       dword138,      word142,  dword144,
    zeros148,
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

  // The first byte of a field, for a copy of its whole width.
  std::uint8_t* at(Field f) { return &bytes_[f.offset]; }

  // A block fill, a few wide stores where the field's width is a constant.
  void fill(Field f, std::uint8_t value) {
    std::fill_n(&bytes_[f.offset], f.width, value);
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
