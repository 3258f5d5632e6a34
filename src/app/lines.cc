#include "app/lines.h"

#include <charconv>

#include "app/name_display.h"
#include "files/terminal_text.h"

namespace quendix {

Line& Line::text(std::string_view item) {
  for (char c : item) {
    if (size_ < kCapacity) chars_[size_++] = c;
  }
  return *this;
}

Line& Line::typed(std::string_view item, bool forTerminal) {
  for (char c : item) {
    const char shown = forTerminal ? shownOnTerminal(c) : c;
    text({&shown, 1});
  }
  return *this;
}

Line& Line::number(std::int32_t value, std::size_t width) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  const std::size_t count = static_cast<std::size_t>(result.ptr - digits);
  for (std::size_t i = count; i < width; ++i) text(" ");
  return text({digits, count});
}

Line dateLine(const ClockReading& base) {
  Line line;
  line.text("Base date: ")
      .number(base.month, 2)
      .text("-")
      .number(base.day, 2)
      .text("-")
      .number(base.year, 4)
      .text("  Base Time: ")
      .number(base.hour, 2)
      .text(":")
      .number(base.minute, 2);
  return line;
}

Line progressLine(std::int32_t recordNumber, const SimplexUserRecord& record,
                  const NameDisplay& display) {
  Line line;
  line.number(recordNumber).text(" ");
  for (std::uint8_t byte : record.userName()) display.append(line, byte);
  line.number(record.privilege());
  return line;
}

}  // namespace quendix
