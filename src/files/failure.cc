#include "files/failure.h"

#include <string>

#include "files/end_of_run.h"
#include "platform/platform.h"

namespace quendix {

namespace {

std::string_view contextText(Operation operation) {
  switch (operation) {
    case Operation::kOpen: return ": OPEN(";
    case Operation::kRead: return ": READ(";
    case Operation::kWrite: return ": WRITE(";
  }
  return "";
}

}  // namespace

void reportFailure(std::uint16_t number, Operation operation,
                   std::string_view name) {
  std::string report = "\r\nrun-time error F";
  report += std::to_string(number);
  report += contextText(operation);
  report += name;
  report += ")\r\n\r\n";
  // Standard error has nowhere else to report to; its failure is ignored.
  platform().write(kStandardError, report.data(), report.size());
  endRun(1);
}

}  // namespace quendix
