// The command line: --help and --version answer on standard output and end
// the run before anything else is done; every other argument leaves the
// run to start as it does without any.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/options.h"
#include "support/report.h"
#include "support/test_platform.h"
#include "support/transcript.h"

namespace quendix {
namespace {

using testing::Call;
using testing::report;
using testing::runToExit;
using testing::TestPlatform;

// Each with the line of the help that says where its manual is: a manual
// page, the zip's QUENDIX.TXT beside the program, or for DOS, whose
// program is in the DOS zip and in the FreeDOS package, either.
const CommandLineHabits kPosix{false, "\n", "The manual: man quendix."};
const CommandLineHabits kWindows{
    true, "\r\n", "The manual: QUENDIX.TXT, beside the program."};
const CommandLineHabits kDos{
    true, "\r\n",
    "The manual: QUENDIX.TXT, beside the program or in "
    "%DOSDIR%\\DOC\\QUENDIX."};

// The exit status of answerOptions over arguments; -1 when it returned.
int answer(const std::vector<std::string>& arguments) {
  std::vector<std::string> texts = arguments;
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  return runToExit([&] { answerOptions(pointers); });
}

std::vector<std::string> linesOf(const std::string& text,
                                 const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(end, start)) != std::string::npos;
       start = at + end.size()) {
    lines.push_back(text.substr(start, at - start));
  }
  EXPECT_EQ(start, text.size()) << "the last line has no line end";
  return lines;
}

TEST(Options, VersionIsOneLineWithThePlatformsLineEnd) {
  for (const CommandLineHabits& habits : {kPosix, kDos}) {
    TestPlatform os;
    os.habits = habits;
    EXPECT_EQ(answer({"--version"}), 0);
    EXPECT_EQ(os.output, testing::kVersionLine + std::string(habits.lineEnd));
    EXPECT_EQ(os.errors, "");
    // The answer in one write, and no file is looked at.
    EXPECT_EQ(os.calls(Call::kWrite), 1);
    EXPECT_FALSE(os.lookedAtAFile());
  }
}

TEST(Options, HelpSaysWhatTheProgramAsksAndWhereTheManualIs) {
  for (const CommandLineHabits& habits : {kPosix, kWindows, kDos}) {
    TestPlatform os;
    os.habits = habits;
    EXPECT_EQ(answer({"--help"}), 0);
    EXPECT_EQ(os.calls(Call::kWrite), 1);
    EXPECT_FALSE(os.lookedAtAFile());
    const std::string end(habits.lineEnd);
    const std::vector<std::string> lines = linesOf(os.output, end);
    ASSERT_GE(lines.size(), 4u);
    const bool dosHabits = habits.slashQuestionMarkAsksForHelp;
    EXPECT_EQ(lines[0], "Usage: quendix");
    for (const std::string& line : lines) {
      EXPECT_LT(line.size(), 80u) << line;
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    for (const char* part : {"SpitFire user file", "SIMPLEX directory",
                             "quendix < ANSWERS.TXT", "--version"}) {
      EXPECT_NE(os.output.find(part), std::string::npos) << part;
    }
    // What to do before the run, and how to tell afterwards how it went:
    // each status with its meaning, under the system's word for them (the
    // statuses themselves are checked against the program's in the test
    // of the shipped texts).
    EXPECT_NE(os.output.find("copy an existing USERLIST.BBS"),
              std::string::npos);
    const std::string heading =
        dosHabits ? "Exit status (ERRORLEVEL):" : "Exit status:";
    const auto at = std::find(lines.begin(), lines.end(), heading);
    ASSERT_NE(at, lines.end()) << heading;
    ASSERT_GE(lines.end() - at, 4);
    EXPECT_EQ(at[1].rfind("  0 ", 0), 0u) << at[1];
    EXPECT_EQ(at[2].rfind("  1 ", 0), 0u) << at[2];
    EXPECT_EQ(at[3].rfind("  255 ", 0), 0u) << at[3];
    // Last, where the manual is, as the platform says.
    EXPECT_EQ(lines.back(), habits.manual);
    // /? is named where it works, and only there.
    EXPECT_EQ(os.output.find("/?") != std::string::npos,
              habits.slashQuestionMarkAsksForHelp);
  }
}

// The first argument that asks for something decides; anything else, such
// as what an operator used to DOS might try, is ignored.
TEST(Options, WhichArgumentsAskForWhat) {
  const std::string help = "Usage: quendix";
  const std::string version = testing::kVersionLine;
  const struct {
    std::vector<std::string> arguments;
    std::string posix, dos;  // how the answer starts; "" for none
  } cases[] = {
      {{}, "", ""},
      {{"--help"}, help, help},
      {{"--version"}, version, version},
      {{"/?"}, "", help},
      {{"SFUSERS.DAT", "/tmp/x"}, "", ""},
      {{"SFUSERS.DAT", "--version", "--help"}, version, version},
      {{"/?", "--version"}, version, help},
      {{"-h"}, "", ""},
      {{"-?"}, "", ""},
      {{"--HELP"}, "", ""},
      {{"--help=all"}, "", ""},
      {{"/h"}, "", ""},
      {{"-V"}, "", ""},
      {{""}, "", ""},
  };
  for (const auto& c : cases) {
    for (const CommandLineHabits& habits : {kPosix, kDos}) {
      const std::string& expected =
          habits.slashQuestionMarkAsksForHelp ? c.dos : c.posix;
      TestPlatform os;
      os.habits = habits;
      const int status = answer(c.arguments);
      const std::string what =
          ::testing::PrintToString(c.arguments) +
          (habits.slashQuestionMarkAsksForHelp ? " dos" : " posix");
      if (expected.empty()) {
        // Ignored: nothing is written, no file looked at.
        EXPECT_EQ(status, -1) << what;
        EXPECT_EQ(os.both, "") << what;
        EXPECT_FALSE(os.lookedAtAFile()) << what;
      } else {
        EXPECT_EQ(status, 0) << what;
        EXPECT_EQ(os.output.substr(0, expected.size()), expected) << what;
      }
    }
  }
}

TEST(Options, AnAnswerThatCannotBeWrittenIsReported) {
  const struct {
    Reason reason;
    int number;
  } cases[] = {
      {Reason::kNoSpace, 6422},
      {Reason::kAccessDenied, 6421},
      {Reason::kOther, 6423},
  };
  for (const auto& c : cases) {
    for (const char* argument : {"--help", "--version"}) {
      TestPlatform os;
      os.failCall(Call::kWrite, 1, {c.reason, 0});
      EXPECT_EQ(answer({argument}), 1) << argument;
      EXPECT_EQ(os.errors, report(c.number, "WRITE", "CON")) << argument;
    }
  }
}

}  // namespace
}  // namespace quendix
