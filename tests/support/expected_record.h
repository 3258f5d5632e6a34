// USERLIST.BBS records as a run must write them, built from the target
// record's field table alone, without the converter: the expected files of
// the tests that run the whole program, whose users have a name and a
// level and nothing else.
#pragma once

#include <cstdint>
#include <string>

namespace quendix::testing {

// A day as a target record holds it: the day in bits 0 to 4, the month in
// bits 5 to 8, the year from 1980 in bits 9 to 14.
constexpr std::uint16_t packedDay(int year, int month, int day) {
  return static_cast<std::uint16_t>(day | month << 5 | (year - 1980) << 9);
}

// The 41 bytes of userName for name: the name, NULs after it but 32 at
// the most, then blanks.
std::string expectedUserName(const std::string& name);

// value as a record holds it: the low byte first.
std::string littleEndian16(std::uint16_t value);

// The record of a user with nothing but name (at most 30 characters) and
// a level that gives privilege, converted on the day packed.
std::string expectedSimplexRecord(const std::string& name,
                                  std::uint8_t privilege, std::uint16_t packed);

}  // namespace quendix::testing
