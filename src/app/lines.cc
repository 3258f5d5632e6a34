#include "app/lines.h"

#include "app/name_display.h"

namespace quendix {

Line dateLine(const ClockReading& base) {
  Line line;
  line.append("Base date: ")
      .appendNumber(base.month, 2)
      .append("-")
      .appendNumber(base.day, 2)
      .append("-")
      .appendNumber(base.year, 4)
      .append("  Base Time: ")
      .appendNumber(base.hour, 2)
      .append(":")
      .appendNumber(base.minute, 2);
  return line;
}

Line progressLine(std::int32_t recordNumber, const SimplexUserRecord& record,
                  const NameDisplay& display) {
  Line line;
  line.appendNumber(recordNumber, kNumberWidth).append(" ");
  display.append(line, record.userName());
  line.appendNumber(record.privilege(), kNumberWidth);
  return line;
}

}  // namespace quendix
