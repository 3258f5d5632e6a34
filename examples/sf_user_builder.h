// Builds SpitFire user records (315 bytes) from readable values: for the
// example file and for the tests. The converter itself never writes one.
#pragma once

#include <cstdint>
#include <string>

namespace quendix::examples {

struct SfUser {
  std::string name;    // at most 30 characters
  std::string second;  // at most 30
  std::string third;   // at most 29
  std::string fourth;  // at most 21
  std::int16_t securityLevel = 10;
  std::uint16_t wordA = 0, wordB = 0, wordC = 0;
  std::uint32_t longA = 0, longB = 0;
  std::uint8_t flagByteA = 0, copiedByte = 0, flagByteB = 0;
};

inline std::string encodeSfUser(const SfUser& user) {
  std::string r(315, '\0');
  auto text = [&r](std::size_t at, const std::string& s, std::size_t room) {
    const std::size_t n = s.size() < room ? s.size() : room;
    r[at] = static_cast<char>(n);
    r.replace(at + 1, n, s.substr(0, n));
  };
  auto word = [&r](std::size_t at, std::uint16_t v) {
    r[at] = static_cast<char>(v & 0xFF);
    r[at + 1] = static_cast<char>(v >> 8);
  };
  auto dword = [&](std::size_t at, std::uint32_t v) {
    word(at, static_cast<std::uint16_t>(v));
    word(at + 2, static_cast<std::uint16_t>(v >> 16));
  };
  text(0, user.name, 30);
  text(31, user.second, 30);
  text(62, user.third, 29);
  text(92, user.fourth, 21);
  word(114, static_cast<std::uint16_t>(user.securityLevel));
  word(116, user.wordA);
  word(120, user.wordB);
  dword(124, user.longA);
  dword(128, user.longB);
  word(132, user.wordC);
  r[142] = static_cast<char>(user.flagByteA);
  r[270] = static_cast<char>(user.copiedByte);
  r[274] = static_cast<char>(user.flagByteB);
  return r;
}

}  // namespace quendix::examples
