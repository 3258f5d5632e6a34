// Little-endian helpers for the fixed-offset integers of both user records.
// The result is the same on any host: on a little-endian one the bytes are
// the value as the machine holds it, one load or store of 16 or 32 bits;
// elsewhere they are put together byte by byte. The compiler's own
// memcpy, for the freestanding DOS build would call the run-time's.
#pragma once

#include <bit>
#include <cstdint>

namespace quendix {

inline constexpr bool kLittleEndianHost =
    std::endian::native == std::endian::little;

inline std::uint16_t decodeFixed16(const std::uint8_t* p) {
  if constexpr (kLittleEndianHost) {
    std::uint16_t value;
    __builtin_memcpy(&value, p, sizeof value);
    return value;
  }
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t decodeFixed32(const std::uint8_t* p) {
  if constexpr (kLittleEndianHost) {
    std::uint32_t value;
    __builtin_memcpy(&value, p, sizeof value);
    return value;
  }
  return static_cast<std::uint32_t>(p[0]) |
         (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) |
         (static_cast<std::uint32_t>(p[3]) << 24);
}

inline void encodeFixed16(std::uint8_t* p, std::uint16_t value) {
  if constexpr (kLittleEndianHost) {
    __builtin_memcpy(p, &value, sizeof value);
    return;
  }
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void encodeFixed32(std::uint8_t* p, std::uint32_t value) {
  if constexpr (kLittleEndianHost) {
    __builtin_memcpy(p, &value, sizeof value);
    return;
  }
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
  p[2] = static_cast<std::uint8_t>(value >> 16);
  p[3] = static_cast<std::uint8_t>(value >> 24);
}

}  // namespace quendix
