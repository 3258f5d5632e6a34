/*
 * Builds the bytes a converted file should hold by appending each field in target order to a
 * string, so every offset follows from the lengths before it. One path starts from a bare name and
 * privilege; the other decodes a 315-byte source record through the helpers at the top, and the
 * whole-file function repeats it per record. The packed day comes in as an argument, so nothing
 * here reads the clock, and no state is kept between calls.
 */
#include "support/expected_record.h"

#include <algorithm>
#include <stdexcept>

#include "examples/sf_user_builder.h"
#include "support/filler.h"

namespace quendix::testing {

namespace {

constexpr std::size_t kSourceSize = 315;
constexpr std::size_t kTargetSize = 152;

// Through uint8_t because char may be signed: a count byte of C8h must read as 200, not as a
// negative number that turns huge as a size.
std::uint8_t byteAt(std::string_view record, std::size_t offset) {
  return static_cast<std::uint8_t>(record[offset]);
}

std::string littleEndian16(std::uint16_t value) {
  return examples::littleEndian(value, 2);
}

std::string littleEndian32(std::uint32_t value) {
  return examples::littleEndian(value, 4);
}

// Goes from the highest byte down, shifting as it goes: for the bytes 34h 12h, value is 12h, then
// 1234h. The result is unsigned; a caller with a signed field casts it.
std::uint32_t littleEndianAt(std::string_view record, std::size_t offset,
                             int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    value = value << 8 | byteAt(record, offset + static_cast<std::size_t>(i));
  }
  return value;
}

// A target text of width bytes from the source text whose count byte is at
// countOffset: as many bytes as the count says, the field's width at the
// most, then NULs but 32 at the most, then blanks.
std::string text(std::string_view source, std::size_t countOffset,
                 std::size_t width) {
  const std::size_t copied =
      std::min<std::size_t>(byteAt(source, countOffset), width);
  // With width 41 and a count of 5, 36 bytes are left: 32 NULs, then 4 blanks. A field of 32 bytes
  // or less never gets blanks, and a count of 200 in a field of 16 copies 16 bytes and adds no
  // fill.
  const std::size_t nulCount = std::min<std::size_t>(width - copied, 32);
  return std::string(source.substr(countOffset + 1, copied)) + nuls(nulCount) +
         blanks(width - copied - nulCount);
}

// The privilege table, row by row: the lowest level of each row and the
// privilege of its levels.
std::uint8_t privilegeOf(std::int16_t level) {
  const struct {
    int lowest;
    std::uint8_t privilege;
  } rows[] = {{-32768, 255}, {0, 0},   {1, 1},    {10, 10}, {20, 20},
              {30, 30},      {40, 40}, {50, 50},  {60, 60}, {70, 70},
              {80, 80},      {90, 90}, {100, 255}};
  std::uint8_t privilege = 0;
  for (const auto& row : rows) {
    // The last row that matches wins, so the rows must stay in ascending order: level 15 passes 10
    // but not 20 and gives 10, level -1 gives 255.
    if (level >= row.lowest) privilege = row.privilege;
  }
  return privilege;
}

}  // namespace

std::uint16_t packedDayOf(const std::string& dateLine) {
  // The prefix takes 11 characters and the date 10 more, so 21 is the least that the fixed
  // positions below need.
  if (!dateLine.starts_with("Base date: ") || dateLine.size() < 21) {
    throw std::invalid_argument("no date line: " + dateLine);
  }
  // stoi skips a leading blank, so a one-digit month or day padded with a blank still parses.
  // 12-21-1991 packs to 21 + 12 * 32 + 11 * 512 = 6037.
  return packedDay(std::stoi(dateLine.substr(17, 4)),
                   std::stoi(dateLine.substr(11, 2)),
                   std::stoi(dateLine.substr(14, 2)));
}

std::string expectedUserName(const std::string& name) {
  // The subtraction is unsigned, so name must not be longer than 41 characters.
  const std::size_t nulCount = std::min<std::size_t>(41 - name.size(), 32);
  return name + nuls(nulCount) + blanks(41 - name.size() - nulCount);
}

std::string expectedSimplexRecord(const std::string& name,
                                  std::uint8_t privilege,
                                  std::uint16_t packed) {
  std::string r = expectedUserName(name);
  // The three empty texts (16, 31 and 15 bytes) and 15 zero bytes.
  r += nuls(16 + 31 + 15 + 15);
  // At 118 the privilege, at 119 two bytes FFh for privilege 255, else 0;
  // then the byte at 121, two zero bytes and the flag word, all 0.
  r += static_cast<char>(privilege);
  r += privilege == 255 ? std::string("\xFF\xFF") : nuls(2);
  r += nuls(1 + 2 + 2);
  // At 126 and 128 the day; the rest (130 to 151) is 0 for such a user.
  r += littleEndian16(packed) + littleEndian16(packed);
  r += nuls(22);
  return r;
}

std::string expectedSimplexRecord(std::string_view source,
                                  std::uint16_t packed) {
  if (source.size() != kSourceSize) {
    throw std::invalid_argument("a source record is 315 bytes");
  }
  // The level is signed: the bytes FFh FFh are -1, which falls in the lowest row and gives 255.
  const std::uint8_t privilege =
      privilegeOf(static_cast<std::int16_t>(littleEndianAt(source, 114, 2)));
  const bool flagged = byteAt(source, 274) != 0;
  // Byte 274 sets bits 0 and 2 together, and bit 2 of byte 142 sets bit 1: both give 7, the first
  // alone 5, the second alone 2.
  const std::uint16_t flags = static_cast<std::uint16_t>(
      (flagged ? 1 : 0) | (byteAt(source, 142) & 4 ? 2 : 0) |
      (flagged ? 4 : 0));
  // Unsigned 32-bit arithmetic, so a large product wraps: 3 gives 3072, and 4194305 gives 1024
  // again.
  const std::uint32_t scaledA = littleEndianAt(source, 124, 4) * 1024u;
  const std::uint32_t scaledB = littleEndianAt(source, 128, 4) * 1024u;

  std::string r;
  r += text(source, 0, 41);                                   // 0: userName
  // The source keeps its texts in another order than the target: the one at 62 comes before the
  // one at 31.
  r += text(source, 62, 16);                                  // 41
  r += text(source, 31, 31);                                  // 57
  r += text(source, 92, 15);                                  // 88
  r += nuls(15);                                              // 103
  r += static_cast<char>(privilege);                          // 118
  r += privilege == 255 ? std::string("\xFF\xFF") : nuls(2);  // 119
  r += source[270];                                           // 121
  r += nuls(2);                                               // 122
  r += littleEndian16(flags);                                 // 124
  r += littleEndian16(packed) + littleEndian16(packed);       // 126, 128
  r += nuls(2);                                               // 130
  // Copied undecoded, since both layouts hold these two bytes in the same order.
  r += source.substr(132, 2);                                 // 132
  r += nuls(2);                                               // 134
  r += source.substr(116, 2);                                 // 136
  r += littleEndian32(scaledA);                               // 138
  r += source.substr(120, 2);                                 // 142
  r += littleEndian32(scaledB);                               // 144
  r += nuls(4);                                               // 148
  // Catches a field added or resized above, which would shift every later offset.
  if (r.size() != kTargetSize) throw std::logic_error("not 152 bytes");
  return r;
}

std::string expectedTargetFile(std::string_view sourceFile,
                               std::uint16_t packed) {
  std::string file;
  // Trailing bytes short of a whole record are dropped: 700 bytes give two records, and an empty
  // source an empty file.
  for (std::size_t at = 0; at + kSourceSize <= sourceFile.size();
       at += kSourceSize) {
    file += expectedSimplexRecord(sourceFile.substr(at, kSourceSize), packed);
  }
  return file;
}

std::string expectedProgressLine(std::int32_t number, std::string_view record,
                                 bool outputIsTerminal) {
  const auto rightJustified = [](long value) {
    const std::string digits = std::to_string(value);
    // Eleven columns hold even the longest 32-bit number, -2147483648, so the count of blanks
    // cannot go below zero.
    return blanks(11 - digits.size()) + digits;
  };
  std::string name(record.substr(0, 41));
  if (outputIsTerminal) std::replace(name.begin(), name.end(), '\0', ' ');
  return rightJustified(number) + " " + name +
         rightJustified(byteAt(record, 118));
}

}  // namespace quendix::testing
