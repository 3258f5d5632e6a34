#include "app/options.h"

#include <array>
#include <string_view>

#include "files/end_of_run.h"
#include "files/failure.h"
#include "files/fixed_text.h"
#include "platform/held_in_place.h"
#include "platform/platform.h"
#include "quendix_version.h"

namespace quendix {

namespace {

constexpr std::string_view kVersion = "QUENDIX version " QUENDIX_VERSION;

constexpr std::array<std::string_view, 7> kHelp = {
    "Usage: quendix",
    "Converts a SpitFire user file into a SIMPLEX 1.03 USERLIST.BBS.",
    "It asks two questions: the SpitFire user file (such as SFUSERS.DAT),",
    "then the SIMPLEX directory, where it writes USERLIST.BBS.",
    "Before the run, copy an existing USERLIST.BBS: it is written in place.",
    "From a script, give the two answers on standard input, one a line:",
    "    quendix < ANSWERS.TXT",
};

// The statuses, under a heading of each system's word for them.
constexpr std::array<std::string_view, 3> kStatuses = {
    "  0    every user was converted",
    "  1    the SpitFire user file was not found, or after a failure report",
    "  255  a stop, such as run-time error R6003",
};

enum class Request { kNone, kHelp, kVersion };

// The match is exact and minds letter case: --HELP gives kNone, and so does /? where the
// platform's habits don't take it for help.
Request requestOf(std::string_view argument, const CommandLineHabits& habits) {
  if (argument == "--help") return Request::kHelp;
  if (argument == "/?" && habits.slashQuestionMarkAsksForHelp) {
    return Request::kHelp;
  }
  if (argument == "--version") return Request::kVersion;
  return Request::kNone;
}

// The whole answer, laid out for one write.
QUENDIX_HELD_IN_PLACE FixedText<1024> answerText;

// Lays its lines into the shared answerText, which the constructor empties, so only one Answer can
// be in use at a time.
class Answer {
 public:
  explicit Answer(std::string_view lineEnd) : lineEnd_(lineEnd) {
    answerText.clear();
  }

  // The buffer cuts what goes beyond 1024 bytes without a word, so all lines of an answer, line
  // ends included, must fit in that.
  void line(std::string_view text) { answerText.append(text).append(lineEnd_); }

  // A write that stops short is reported by the one table of write
  // failures, under the console's name.
  void write() const {
    const std::string_view bytes = answerText.view();
    const IoResult r =
        platform().write(kStandardOutput, bytes.data(), bytes.size());
    // The byte count alone decides success. After a short write reportFailure doesn't return, so
    // the run ends with status 1 and the caller's endRun(0) is not reached.
    if (r.count == bytes.size()) return;
    reportFailure(writeFailureNumber(r), Operation::kWrite, kConsoleName);
  }

 private:
  // Only a view: the characters of the line end must outlive this object.
  std::string_view lineEnd_;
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
                      ? "Exit status (ERRORLEVEL):"
                      : "Exit status:");
      for (std::string_view text : kStatuses) answer.line(text);
      if (habits.slashQuestionMarkAsksForHelp) {
        answer.line(
            "Options: --help or /? shows this text, --version the "
            "version.");
      } else {
        answer.line("Options: --help shows this text, --version the version.");
      }
      answer.line(habits.manual);
    }
    answer.write();
    // Doesn't return, so later arguments go unread: --version --help prints the version alone.
    endRun(0);
  }
}

}  // namespace quendix
