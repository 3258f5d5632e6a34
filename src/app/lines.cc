#include "app/lines.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/name_display.h"

namespace quendix {

// Literals as string_view: a freestanding build would count their
// characters at run time.
using std::string_view_literals::operator""sv;

Line dateLine(const ClockReading& base) {
  Line line;
  line.append("Base date: "sv)
      .appendNumber(base.month, 2)
      .append("-"sv)
      .appendNumber(base.day, 2)
      .append("-"sv)
      .appendNumber(base.year, 4)
      .append("  Base Time: "sv)
      .appendNumber(base.hour, 2)
      .append(":"sv)
      .appendNumber(base.minute, 2);
  return line;
}

ProgressLine::ProgressLine(std::int32_t number) { restart(number); }

void ProgressLine::restart(std::int32_t number) {
  line_.clear();
  line_.appendNumber(number, kNumberWidth).append(" "sv);
}

Line progressLine(std::int32_t recordNumber, const SimplexUserRecord& record,
                  const NameDisplay& display) {
  return ProgressLine(recordNumber).show(record, display);
}

}  // namespace quendix
