#include "files/failure.h"

#include <charconv>
#include <cstddef>

#include "files/end_of_run.h"
#include "files/terminal_text.h"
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

// The report's bytes, laid out in place: a report must never need memory,
// since running out of it is one of the failures it reports.
class Report {
 public:
  void text(std::string_view item, bool forTerminal = false) {
    for (char c : item) {
      if (size_ < sizeof chars_) {
        chars_[size_++] = forTerminal ? shownOnTerminal(c) : c;
      }
    }
  }
  void number(std::uint16_t value) {
    char digits[5];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text({digits, static_cast<std::size_t>(result.ptr - digits)});
  }
  std::string_view view() const { return {chars_, size_}; }
  void clear() { size_ = 0; }

 private:
  char chars_[128];
  std::size_t size_ = 0;
};

}  // namespace

void reportFailure(std::uint16_t number, Operation operation,
                   std::string_view name) {
  // Static, not on the stack: the DOS build's stack is 2048 bytes.
  static Report report;
  report.clear();
  report.text("\r\nrun-time error F");
  report.number(number);
  report.text(contextText(operation));
  // The name may come from the operator; a terminal shows it tamed.
  report.text(name, platform().isTerminal(kStandardError));
  report.text(")\r\n\r\n");
  // Standard error has nowhere else to report to; its failure is ignored.
  platform().write(kStandardError, report.view().data(), report.view().size());
  endRun(1);
}

}  // namespace quendix
