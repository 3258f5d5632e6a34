// The progress line's work for each record: the name and the privilege
// laid out behind the record number, and the number counted up.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "app/lines.h"
#include "app/name_display.h"
#include "platform/record_path.h"

namespace quendix {

namespace {

// Where the name starts, and how long the line is when each byte of the
// name shows as one.
constexpr std::size_t kNameStart = kNumberWidth + 1;
constexpr std::size_t kOneByteEachSize =
    kNameStart + simplex::userName.width + kNumberWidth;
// Of a privilege's 11 columns, the last 3 hold its digits or blanks.
constexpr std::size_t kPrivilegeDigits = 3;

// A privilege is a byte: its last 3 columns are 1 to 3 digits and blanks,
// as appendNumber lays them out. They come from a table: no division on
// the way of a record. Three bytes an entry, not four for a single store:
// the program must keep to the memory its DOS texts promise.
using PrivilegeColumns = std::array<char, kPrivilegeDigits>;
constexpr std::array<PrivilegeColumns, 256> kPrivilegeColumns = [] {
  std::array<PrivilegeColumns, 256> table{};
  for (std::size_t value = 0; value < table.size(); ++value) {
    PrivilegeColumns& columns = table[value];
    columns[2] = static_cast<char>('0' + value % 10);
    columns[1] = value >= 10 ? static_cast<char>('0' + value / 10 % 10) : ' ';
    columns[0] = value >= 100 ? static_cast<char>('0' + value / 100) : ' ';
  }
  return table;
}();

}  // namespace

QUENDIX_RECORD_PATH Line& ProgressLine::show(const SimplexUserRecord& record,
                                             const NameDisplay& display,
                                             std::size_t nameCharacters) {
  const std::span<char> chars = line_.chars();
  // The line before has the same layout: only the name and the
  // privilege's digits change. The first columns of the privilege, blanks
  // before its digits, take what the name's blanks lay past its end.
  if (display.oneByteEach() && chars.size() == kOneByteEachSize) {
    constexpr std::size_t kWidth = simplex::userName.width;
    static_assert(kNumberWidth - kPrivilegeDigits >= 3);
    display.showInPlace(
        std::span<char, kWidth>(&chars[kNameStart], kWidth),
        std::span<const std::uint8_t, kWidth>(record.userName().data(), kWidth),
        nameCharacters < kWidth ? nameCharacters : kWidth);
    static_assert(kNumberWidth > kPrivilegeDigits);
    const PrivilegeColumns& columns = kPrivilegeColumns[record.privilege()];
    std::copy(columns.begin(), columns.end(),
              chars.last(columns.size()).begin());
    return line_;
  }
  line_.cut(kNameStart);
  display.append(line_, record.userName());
  line_.appendNumber(record.privilege(), kNumberWidth);
  return line_;
}

// The last digit counts up; a 9 turns to 0 and carries into the column
// before it, and a blank there becomes 1. The 10 digits of the largest
// record number leave a blank in front.
QUENDIX_RECORD_PATH void ProgressLine::advance() {
  const std::span<char> number = line_.chars().first(kNumberWidth);
  std::size_t at = kNumberWidth - 1;
  while (number[at] == '9' && at > 0) number[at--] = '0';
  number[at] = number[at] == ' ' ? '1' : static_cast<char>(number[at] + 1);
}

}  // namespace quendix
