#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console.h"
#include "app/lines.h"
#include "files/end_of_run.h"
#include "support/test_platform.h"

namespace quendix {
namespace {

using testing::Call;
using testing::Fault;
using testing::runToExit;
using testing::TestPlatform;

std::string padded(std::string s) {
  s.resize(32, ' ');
  return s;
}

class Console : public ::testing::Test {
 protected:
  void start(bool terminal) {
    os.inputIsTerminal = os.outputIsTerminal = terminal;
    startConsole();
    registerEndStep(finishConsole);
  }
  ~Console() override {
    // Leave no end step behind for the next test.
    runToExit([] { endRun(0); });
  }

  // Reads answers until the input ends the run; returns the exit status.
  int readAll(std::vector<std::string>& answers) {
    return runToExit([&] {
      for (;;) {
        AnswerField field;
        readAnswer(field);
        answers.emplace_back(view(field));
      }
    });
  }

  TestPlatform os;
};

const std::string kEndOfInput = "\r\nrun-time error F6501: READ(CON)\r\n\r\n";

TEST_F(Console, AnswerRule) {
  // Each case on a console of its own.
  const struct {
    std::string input;
    std::size_t readBlock;
    std::vector<std::string> answers;  // then the end of input
  } cases[] = {
      {"C:\\SF\\SFUSERS.DAT\n", 132, {"C:\\SF\\SFUSERS.DAT"}},
      {"", 132, {}},
      {"\n", 132, {""}},
      {std::string(40, 'x') + "\nnext\n", 132, {std::string(32, 'x'), "next"}},
      {"  lead\n", 132, {"  lead"}},
      {"a\tb\n", 132, {"a\tb"}},
      {std::string("a\0b\n", 4), 132, {std::string("a\0b", 3)}},
      {"last line", 132, {"last line"}},
      {"ABC\x1A\n", 132, {}},
      {"\x1A", 132, {}},
      {"ok\n" + std::string(40, 'z') + "\x1A\n", 132, {"ok"}},
      {"\x1A" "A\n", 132, {"\x1A" "A"}},
      {"A\rB\n", 132, {"A", "B"}},
      {"A\r\nB\r\n", 132, {"A", "B"}},
      {"A\r\nB\r\n", 2, {"A", "B"}},  // the LF of CR LF in the next read
      {"A\r\r\nB", 132, {"A", "", "B"}},
      {"A\n\nB\n", 1, {"A", "", "B"}},
      {std::string(200, 'y') + "\n", 132, {std::string(32, 'y')}},
  };
  for (const auto& c : cases) {
    TestPlatform os;
    os.input = c.input;
    os.readBlock = c.readBlock;
    startConsole();
    std::vector<std::string> answers;
    EXPECT_EQ(readAll(answers), 1);
    std::vector<std::string> expected;
    for (const std::string& a : c.answers) expected.push_back(padded(a));
    EXPECT_EQ(answers, expected) << ::testing::PrintToString(c.input);
    EXPECT_EQ(os.errors, kEndOfInput) << ::testing::PrintToString(c.input);
  }
}

TEST_F(Console, LongTypedLineOnATerminal) {
  os.input = std::string(140, 'x') + "\n";
  os.readBlock = 132;
  start(true);
  std::vector<std::string> answers;
  EXPECT_EQ(readAll(answers), 1);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(os.errors, "\r\nrun-time error F6407: READ(CON)\r\n\r\n");
}

TEST_F(Console, ReadFailure) {
  os.input = "A\n";
  start(false);
  os.failCall(Call::kRead, 1, Fault{Reason::kOther});
  std::vector<std::string> answers;
  EXPECT_EQ(readAll(answers), 1);
  EXPECT_EQ(os.errors, "\r\nrun-time error F6500: READ(CON)\r\n\r\n");
}

// A prompt, its answer, an empty line and another line, as the run does.
std::string dialogue(bool terminal) {
  TestPlatform os;
  os.input = "answer\n";
  os.inputIsTerminal = os.outputIsTerminal = terminal;
  startConsole();
  writeLine(" one");
  writePrompt(" prompt: ");
  AnswerField field;
  readAnswer(field);
  writeLine("");
  writeLine(" two");
  finishConsole();
  return os.output;
}

TEST_F(Console, LateLineEnds) {
  // The operator's Enter completes the prompt line on a terminal...
  EXPECT_EQ(dialogue(true), " one\r\n prompt: \r\n two\r\n");
  // ...while redirected, the next line follows the prompt after a blank.
  EXPECT_EQ(dialogue(false), " one\r\n prompt:  \r\n two\r\n");
}

TEST_F(Console, EndOfInputAtAPromptStillEndsTheLine) {
  start(true);
  writePrompt(" prompt: ");
  std::vector<std::string> answers;
  EXPECT_EQ(readAll(answers), 1);
  EXPECT_EQ(os.output, " prompt: \r\n");
}

TEST_F(Console, WhichWriteFailuresStopTheRun) {
  // The second line goes out as one write: the first line's owed CR LF,
  // then its own text. Only the text's fate counts.
  const struct {
    Fault fault;
    bool lineEndAlone;  // fail the last write, which is a line end only
    std::string errors;
  } cases[] = {
      {{Reason::kNoSpace, 0}, false,
       "\r\nrun-time error F6422: WRITE(CON)\r\n\r\n"},
      {{Reason::kNoSpace, 2}, false,  // only the line end was stored
       "\r\nrun-time error F6422: WRITE(CON)\r\n\r\n"},
      {{Reason::kAccessDenied, 0}, false,
       "\r\nrun-time error F6421: WRITE(CON)\r\n\r\n"},
      {{Reason::kNoSpace, 5}, false, ""},  // part of the text went out
      {{Reason::kOther, 0}, false, ""},    // a reader that went away
      {{Reason::kNoSpace, 0}, true, ""},   // a line end never stops the run
      {{Reason::kAccessDenied, 0}, true, ""},
  };
  for (const auto& c : cases) {
    TestPlatform os;
    startConsole();
    registerEndStep(finishConsole);
    writeLine(" first");
    os.failCall(Call::kWrite, c.lineEndAlone ? 2 : 1, c.fault);
    const int status = runToExit([] {
      writeLine(" second");
      endRun(0);
    });
    EXPECT_EQ(status, c.errors.empty() ? 0 : 1);
    EXPECT_EQ(os.errors, c.errors);
  }
}

TEST(Lines, Numbers) {
  EXPECT_EQ(Line().number(0).view(), "          0");
  EXPECT_EQ(Line().number(1000000).view(), "    1000000");
  EXPECT_EQ(Line().number(-42).view(), "        -42");
  EXPECT_EQ(Line().number(2147483647).view(), " 2147483647");
  EXPECT_EQ(Line().number(-2147483647 - 1).view(), "-2147483648");
}

TEST(Lines, DateLine) {
  EXPECT_EQ(dateLine({14, 5, 0, 0, 1991, 12, 21}).view(),
            "Base date: 12-21-1991  Base Time: 14: 5");
  EXPECT_EQ(dateLine({0, 0, 0, 0, 2027, 1, 2}).view(),
            "Base date:  1- 2-2027  Base Time:  0: 0");
}

TEST(Lines, ProgressLineShowsControlBytesOnlyToFilesAndPipes) {
  SimplexUserRecord record;
  const std::string name = "A\x1B]0;x\x07\x7F" "B";
  std::copy(name.begin(), name.end(), record.field(simplex::userName).begin());
  record.putByte(simplex::privilege, 255);
  std::string nameField(41, '\0');
  nameField.replace(0, name.size(), name);

  EXPECT_EQ(progressLine(1, record, false).view(),
            "          1 " + nameField + "        255");
  std::string shown = nameField;
  shown.replace(0, name.size(), "A?]0;x??B");
  EXPECT_EQ(progressLine(1, record, true).view(),
            "          1 " + shown + "        255");
}

}  // namespace
}  // namespace quendix
