#include "files/failure.h"

#include "files/end_of_run.h"
#include "files/fixed_text.h"
#include "files/held_output.h"
#include "platform/held_in_place.h"
#include "platform/stop_messages.h"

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

// A report is laid out in place: it must never need memory, since running
// out of it is one of the failures it reports. It goes to standard error,
// or to standard output where standard error is a user file
// (held_output.h); that has nowhere else to report to, and a failure to
// write it is ignored.
void writeReport(Handle handle, std::string_view text) {
  writeStandard(handle, text);
}

}  // namespace

// clang-format off
std::uint16_t openFailureNumber(Reason reason) {
  switch (reason) {
    case Reason::kNotFound:         return failure::kNotFound;
    case Reason::kAccessDenied:
    case Reason::kLocked:           return failure::kAccessDenied;
    case Reason::kAlreadyExists:    return failure::kExistsAlready;
    case Reason::kTooManyOpenFiles: return failure::kTooManyOpenFiles;
    case Reason::kInvalid:          return failure::kInvalidRequest;
    case Reason::kNoMemory:         return failure::kNoMemory;
    case Reason::kDevice:           return failure::kDeviceName;
    default:                        return failure::kOpenRefused;
  }
}
// clang-format on

std::uint16_t writeFailureNumber(const IoResult& result) {
  if (result.reason == Reason::kAccessDenied) return failure::kWriteDenied;
  // Stored in part, or stopped short with no reason given: the disk is full.
  if (result.reason == Reason::kNoSpace || result.reason == Reason::kNone ||
      result.count > 0) {
    return failure::kDiskFull;
  }
  return failure::kWriteFailed;
}

std::uint16_t storeFailureNumber(Reason reason) {
  return reason == Reason::kNoSpace ? failure::kDiskFull
                                    : failure::kWriteFailed;
}

void reportFailure(std::uint16_t number, Operation operation,
                   std::string_view name) {
  QUENDIX_HELD_IN_PLACE FixedText<128> report;
  const Handle handle = reportHandle();
  report.clear();
  report.append("\r\nrun-time error F")
      .appendNumber(number)
      .append(contextText(operation))
      // The name may come from the operator; a terminal shows it tamed.
      .appendShown(name, handle != -1 && platform().isTerminal(handle))
      .append(")\r\n\r\n");
  writeReport(handle, report);
  endRun(1);
}

void reportDivideFault() {
  writeReport(reportHandle(), stop::kDivideByZero);
  endRun(255);
}

void endInterruptedRun() {
  if (!runEnding()) endRun(kInterruptedStatus);
}

}  // namespace quendix
