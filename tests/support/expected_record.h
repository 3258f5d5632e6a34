// USERLIST.BBS records as a run must write them, and the progress lines
// that show them, built from the record layouts' field tables alone,
// without the converter: the expected files and lines of the tests that
// convert records, in-process and as the built program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quendix::testing {

// A day as a target record holds it: the day in bits 0 to 4, the month in
// bits 5 to 8, the year from 1980 in bits 9 to 14.
constexpr std::uint16_t packedDay(int year, int month, int day) {
  return static_cast<std::uint16_t>(day | month << 5 | (year - 1980) << 9);
}

// The day that a date line ("Base date: 12-21-1991  Base Time: 14: 5")
// shows, packed.
std::uint16_t packedDayOf(const std::string& dateLine);

// The 41 bytes of userName for name: the name, NULs after it but 32 at
// the most, then blanks.
std::string expectedUserName(const std::string& name);

// The record of a user with nothing but name (at most 30 characters) and
// a level that gives privilege, converted on the day packed.
std::string expectedSimplexRecord(const std::string& name,
                                  std::uint8_t privilege, std::uint16_t packed);

// The record that source, a SpitFire record of 315 bytes, converts to on
// the day packed: every field of the target from the source bytes its
// table names.
std::string expectedSimplexRecord(std::string_view source,
                                  std::uint16_t packed);

// The target file that a run writes from sourceFile on the day packed:
// one record for each whole source record.
std::string expectedTargetFile(std::string_view sourceFile,
                               std::uint16_t packed);

// The progress line, without its line end, that shows record, the
// target record written as number; where standard output is a terminal,
// the name's NULs show as blanks.
std::string expectedProgressLine(std::int32_t number, std::string_view record,
                                 bool outputIsTerminal = false);

}  // namespace quendix::testing
