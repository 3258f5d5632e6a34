#include "app/options.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "files/end_of_run.h"
#include "files/failure.h"
#include "platform/platform.h"

namespace quendix {

namespace {

constexpr std::string_view kVersion = "QUENDIX version 1.00";

constexpr std::array<std::string_view, 6> kHelp = {
    "Usage: quendix",
    "Converts a SpitFire user file into a SIMPLEX 1.03 USERLIST.BBS.",
    "It asks two questions: the SpitFire user file (such as SFUSERS.DAT),",
    "then the SIMPLEX directory, where it writes USERLIST.BBS.",
    "From a script, give the two answers on standard input, one a line:",
    "    quendix < ANSWERS.TXT",
};
constexpr std::string_view kHelpEnd =
    "The manual: man quendix, or QUENDIX.TXT beside quendix.exe.";

enum class Request { kNone, kHelp, kVersion };

Request requestOf(std::string_view argument, const CommandLineHabits& habits) {
  if (argument == "--help") return Request::kHelp;
  if (argument == "/?" && habits.slashQuestionMarkAsksForHelp) {
    return Request::kHelp;
  }
  if (argument == "--version") return Request::kVersion;
  return Request::kNone;
}

// The whole answer goes out in one write, from a fixed buffer.
class Answer {
 public:
  explicit Answer(std::string_view lineEnd) : lineEnd_(lineEnd) {}

  void line(std::string_view text) {
    append(text);
    append(lineEnd_);
  }

  // A refused write is reported as the console reports one, under its
  // name CON.
  void write() const {
    const IoResult r = platform().write(kStandardOutput, bytes_, size_);
    if (r.reason == Reason::kNone) return;
    std::uint16_t number = failure::kWriteFailed;
    if (r.reason == Reason::kAccessDenied) number = failure::kWriteDenied;
    if (r.reason == Reason::kNoSpace) number = failure::kDiskFull;
    reportFailure(number, Operation::kWrite, "CON");
  }

 private:
  void append(std::string_view text) {
    const std::size_t n = std::min(text.size(), sizeof bytes_ - size_);
    std::memcpy(bytes_ + size_, text.data(), n);
    size_ += n;
  }

  std::string_view lineEnd_;
  char bytes_[1024] = {};
  std::size_t size_ = 0;
};

}  // namespace

void answerOptions(std::span<char* const> arguments) {
  const CommandLineHabits habits = platform().commandLineHabits();
  for (const char* argument : arguments) {
    const Request request = requestOf(argument, habits);
    if (request == Request::kNone) continue;

    Answer answer(habits.lineEnd);
    if (request == Request::kVersion) {
      answer.line(kVersion);
    } else {
      for (std::string_view text : kHelp) answer.line(text);
      answer.line(habits.slashQuestionMarkAsksForHelp
                      ? "Options: --help or /? shows this text, --version "
                        "the version."
                      : "Options: --help shows this text, --version the "
                        "version.");
      answer.line(kHelpEnd);
    }
    answer.write();
    endRun(0);
  }
}

}  // namespace quendix
