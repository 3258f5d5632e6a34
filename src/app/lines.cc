#include "app/lines.h"

#include <charconv>

namespace quendix {

Line& Line::text(std::string_view item) {
  for (char c : item) {
    if (size_ < kCapacity) chars_[size_++] = c;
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
                  bool forTerminal) {
  char name[simplex::userName.width];
  std::size_t i = 0;
  for (std::uint8_t byte : record.userName()) {
    const bool control = (byte >= 0x01 && byte <= 0x1F) || byte == 0x7F;
    name[i++] = forTerminal && control ? '?' : static_cast<char>(byte);
  }
  Line line;
  line.number(recordNumber).text(" ").text({name, sizeof name});
  line.number(record.privilege());
  return line;
}

}  // namespace quendix
