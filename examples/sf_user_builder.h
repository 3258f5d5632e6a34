// Builds SpitFire user records (315 bytes) from readable values: for the
// example file and for the tests. The converter itself never writes one.
// The values are named as the fields of records/sf_user_record.h.
#pragma once

#include <cstdint>
#include <string>

namespace quendix::examples {

// Puts value into bytes bytes of r from at, the low byte first, as both
// user files hold their numbers.
inline void putLittleEndian(std::string& r, std::size_t at, std::uint32_t value,
                            int bytes) {
  for (int i = 0; i < bytes; ++i) {
    r[at + static_cast<std::size_t>(i)] =
        static_cast<char>(value >> (8 * i) & 0xFF);
  }
}

// The same as bytes of their own.
inline std::string littleEndian(std::uint32_t value, int bytes) {
  std::string r(static_cast<std::size_t>(bytes), '\0');
  putLittleEndian(r, 0, value, bytes);
  return r;
}

struct SfUser {
  std::string name;    // at most 30 characters
  std::string text31;  // at most 30
  std::string text62;  // at most 29
  std::string text92;  // at most 21
  std::int16_t securityLevel = 10;
  std::uint16_t word116 = 0, word120 = 0, word132 = 0;
  std::uint32_t dword124 = 0, dword128 = 0;
  std::uint8_t flags142 = 0, byte270 = 0, byte274 = 0;
};

inline std::string encodeSfUser(const SfUser& user) {
  std::string r(315, '\0');
  auto text = [&r](std::size_t at, const std::string& s, std::size_t room) {
    const std::size_t n = s.size() < room ? s.size() : room;
    r[at] = static_cast<char>(n);
    r.replace(at + 1, n, s.substr(0, n));
  };
  auto word = [&r](std::size_t at, std::uint16_t v) {
    putLittleEndian(r, at, v, 2);
  };
  auto dword = [&r](std::size_t at, std::uint32_t v) {
    putLittleEndian(r, at, v, 4);
  };
  text(0, user.name, 30);
  text(31, user.text31, 30);
  text(62, user.text62, 29);
  text(92, user.text92, 21);
  word(114, static_cast<std::uint16_t>(user.securityLevel));
  word(116, user.word116);
  word(120, user.word120);
  dword(124, user.dword124);
  dword(128, user.dword128);
  word(132, user.word132);
  r[142] = static_cast<char>(user.flags142);
  r[270] = static_cast<char>(user.byte270);
  r[274] = static_cast<char>(user.byte274);
  return r;
}

}  // namespace quendix::examples
