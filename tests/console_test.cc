#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "app/console.h"
#include "app/lines.h"
#include "app/name_display.h"
#include "files/end_of_run.h"
#include "platform/code_page_437.h"
#include "records/convert.h"
#include "support/filler.h"
#include "support/test_platform.h"

namespace quendix {
namespace {

using testing::blanks;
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

const std::string kTooLong = "\r\nrun-time error F6407: READ(CON)\r\n\r\n";

TEST_F(Console, AnswerRule) {
  // Each case on a console of its own, installed over the fixture's.
  const struct {
    std::string input;
    std::size_t readBlock;
    std::vector<std::string> answers;  // then the end of input
    std::string end = kEndOfInput;
  } cases[] = {
      {"C:\\SF\\SFUSERS.DAT\n", 132, {"C:\\SF\\SFUSERS.DAT"}},
      {"", 132, {}},
      {"\n", 132, {""}},
      // Blanks after the 32nd character are fill; anything else there would
      // be cut off, and the answer is refused.
      {std::string(32, 'x') + blanks(8) + "\nnext\n",
       132,
       {std::string(32, 'x'), "next"}},
      {"ok\n" + std::string(33, 'x') + "\nnext\n", 132, {"ok"}, kTooLong},
      {std::string(32, 'x') + blanks(60) + "\t\n", 132, {}, kTooLong},
      {std::string(32, 'x') + blanks(200) + "y\n", 7, {}, kTooLong},
      {std::string(200, 'y') + "\n", 132, {}, kTooLong},
      // Ctrl-Z at the end is the end of input, however long the line.
      {std::string(40, 'z') + "\x1A\n", 132, {}},
      {"  lead\n", 132, {"  lead"}},
      {"a\tb\n", 132, {"a\tb"}},
      {std::string("a\0b\n", 4), 132, {std::string("a\0b", 3)}},
      {"last line", 132, {"last line"}},
      {"ABC\x1A\n", 132, {}},
      {"\x1A", 132, {}},
      {"\x1AX\n", 132, {"\x1AX"}},
      {"A\rB\n", 132, {"A", "B"}},
      {"A\r\nB\r\n", 132, {"A", "B"}},
      {"A\r\nB\r\n", 2, {"A", "B"}},  // the LF of CR LF in the next read
      {"A\r\r\nB", 132, {"A", "", "B"}},
      {"A\n\nB\n", 1, {"A", "", "B"}},
  };
  for (const auto& c : cases) {
    TestPlatform console;
    console.input = c.input;
    console.readBlock = c.readBlock;
    startConsole();
    std::vector<std::string> answers;
    EXPECT_EQ(readAll(answers), 1);
    std::vector<std::string> expected;
    for (const std::string& a : c.answers) expected.push_back(padded(a));
    EXPECT_EQ(answers, expected) << ::testing::PrintToString(c.input);
    EXPECT_EQ(console.errors, c.end) << ::testing::PrintToString(c.input);
  }
}

// A terminal delivers a typed line a block of at most 132 bytes at a time:
// a full block whose last byte is not LF is a line too long to take, and
// what the terminal still holds of it is thrown away.
TEST_F(Console, LongTypedLineOnATerminal) {
  const struct {
    std::string line;
    bool tooLong;
  } cases[] = {
      {std::string(32, 'x') + blanks(99) + "\n", false},
      {std::string(32, 'x') + blanks(108) + "\n", true},
      // A CR-ended block is no exception.
      {std::string(32, 'x') + blanks(99) + "\r", true},
      {std::string(32, 'x') + blanks(98) + "\r\n", false},  // a DOS console's
                                                            // longest
  };
  for (const auto& c : cases) {
    TestPlatform terminal;
    terminal.input = c.line + "NEXT\n";
    terminal.readBlock = 132;
    terminal.inputIsTerminal = terminal.outputIsTerminal = true;
    startConsole();
    std::vector<std::string> answers;
    EXPECT_EQ(readAll(answers), 1);
    if (c.tooLong) {
      EXPECT_TRUE(answers.empty());
      EXPECT_EQ(terminal.errors, "\r\nrun-time error F6407: READ(CON)\r\n\r\n");
      EXPECT_EQ(terminal.discards, 1);
    } else {
      EXPECT_EQ(answers.size(), 2u);
      EXPECT_EQ(terminal.discards, 0);
    }
  }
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
  TestPlatform console;
  console.input = "answer\n";
  console.inputIsTerminal = console.outputIsTerminal = terminal;
  startConsole();
  writeLine(" one");
  writePrompt(" prompt: ");
  AnswerField field;
  readAnswer(field);
  writeLine("");
  writeLine(" two");
  finishConsole();
  return console.output;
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
      {{Reason::kNoSpace, 0},
       false,
       "\r\nrun-time error F6422: WRITE(CON)\r\n\r\n"},
      {{Reason::kNoSpace, 2},
       false,  // only the line end was stored
       "\r\nrun-time error F6422: WRITE(CON)\r\n\r\n"},
      {{Reason::kAccessDenied, 0},
       false,
       "\r\nrun-time error F6421: WRITE(CON)\r\n\r\n"},
      {{Reason::kNoSpace, 5}, false, ""},  // part of the text went out
      {{Reason::kOther, 0}, false, ""},    // a reader that went away
      {{Reason::kNoSpace, 0}, true, ""},   // a line end never stops the run
      {{Reason::kAccessDenied, 0}, true, ""},
  };
  // Each case on a console of its own, installed over the fixture's.
  for (const auto& c : cases) {
    TestPlatform console;
    startConsole();
    registerEndStep(finishConsole);
    writeLine(" first");
    console.failCall(Call::kWrite, c.lineEndAlone ? 2 : 1, c.fault);
    const int status = runToExit([] {
      writeLine(" second");
      endRun(0);
    });
    EXPECT_EQ(status, c.errors.empty() ? 0 : 1);
    EXPECT_EQ(console.errors, c.errors);
  }
}

TEST(Lines, Numbers) {
  EXPECT_EQ(Line().appendNumber(0, kNumberWidth).view(), "          0");
  EXPECT_EQ(Line().appendNumber(1000000, kNumberWidth).view(), "    1000000");
  EXPECT_EQ(Line().appendNumber(-42, kNumberWidth).view(), "        -42");
  EXPECT_EQ(Line().appendNumber(2147483647, kNumberWidth).view(),
            " 2147483647");
  EXPECT_EQ(Line().appendNumber(-2147483647 - 1, kNumberWidth).view(),
            "-2147483648");
}

TEST(Lines, DateLine) {
  EXPECT_EQ(dateLine({14, 5, 0, 0, 1991, 12, 21}).view(),
            "Base date: 12-21-1991  Base Time: 14: 5");
  EXPECT_EQ(dateLine({0, 0, 0, 0, 2027, 1, 2}).view(),
            "Base date:  1- 2-2027  Base Time:  0: 0");
}

// A name on a pipe is its bytes as stored; on a terminal its control bytes
// show as "?", its NULs as blanks and its DOS letters as the terminal's
// character set can show them, one character each.
TEST(Lines, NamesShowAsTheTerminalCanShowThem) {
  const std::string name = "M\x9ALLER\x1B[2J\x07 GRO\xE1 \xB0\x9B\xFF";
  SimplexUserRecord record;
  std::copy(name.begin(), name.end(), record.field(simplex::userName).begin());
  record.putByte(simplex::privilege, 255);
  const std::string nuls(41 - name.size(), '\0');
  const std::string privilege = "        255";

  EXPECT_EQ(progressLine(1, record, NameDisplay()).view(),
            "          1 " + name + nuls + privilege);
  const struct {
    TerminalCharset charset;
    std::string shown;
  } cases[] = {
      {TerminalCharset::kUtf8, "M\u00DCLLER?[2J? GRO\u00DF \u2591\u00A2\u00A0"},
      {TerminalCharset::kOther, "M?LLER?[2J? GRO\xE1 \xB0?\xFF"},
      {TerminalCharset::kDosCodePage, "M\x9ALLER?[2J? GRO\xE1 \xB0\x9B\xFF"},
  };
  // On a terminal the NULs after the name show as blanks, as the DOS
  // screen shows them, so that the privilege keeps its columns.
  const std::string nulsShown(nuls.size(), ' ');
  for (const auto& c : cases) {
    TestPlatform os;
    os.charset = c.charset;
    NameDisplay display;
    display.showOnTerminal(os);
    EXPECT_EQ(progressLine(1, record, display).view(),
              "          1 " + c.shown + nulsShown + privilege)
        << static_cast<int>(c.charset);
  }
}

// The progress line is kept from record to record: its number counts up
// in place, carrying into new columns, and each record's name and
// privilege replace the last record's whole, on a pipe and on a terminal,
// where a name may take more bytes than the one before.
TEST(Lines, ProgressLineOfOneRecordAfterAnother) {
  const auto record = [](std::string_view name, std::uint8_t privilege) {
    SimplexUserRecord r;
    std::copy(name.begin(), name.end(), r.field(simplex::userName).begin());
    r.putByte(simplex::privilege, privilege);
    return r;
  };
  const auto nuls = [](std::size_t size) {
    return std::string(41 - size, '\0');
  };
  const NameDisplay asItIs;
  ProgressLine line(9);
  EXPECT_EQ(line.show(record("SYSOP", 255), asItIs).view(),
            "          9 SYSOP" + nuls(5) + "        255");
  line.advance();
  EXPECT_EQ(line.show(record("ED", 10), asItIs).view(),
            "         10 ED" + nuls(2) + "         10");
  line.advance();
  EXPECT_EQ(line.show(record("", 0), asItIs).view(),
            "         11 " + nuls(0) + "          0");
  for (const auto& [from, to] :
       {std::pair<int, std::string_view>{99, "        100 "},
        {199999, "     200000 "},
        {999999999, " 1000000000 "}}) {
    ProgressLine next(from);
    next.advance();
    EXPECT_EQ(next.show(record("X", 1), asItIs).view().substr(0, 12), to)
        << from;
  }

  TestPlatform os;
  os.charset = TerminalCharset::kUtf8;
  NameDisplay utf8;
  utf8.showOnTerminal(os);
  ProgressLine shown(1);
  const std::string blanks(39, ' ');
  EXPECT_EQ(shown.show(record("AB", 1), utf8).view(),
            "          1 AB" + blanks + "          1");
  shown.advance();
  EXPECT_EQ(shown.show(record("\x9A\x81", 90), utf8).view(),
            "          2 \u00DC\u00FC" + blanks + "         90");
  shown.advance();
  EXPECT_EQ(shown.show(record("CD", 255), utf8).view(),
            "          3 CD" + blanks + "        255");
}

// On a terminal whose characters are one byte each (the DOS screen), only
// the name's characters go through the table, and its tail of NULs and
// blanks shows as blanks: a NUL or a control byte among the characters
// shows too, and the privilege's columns keep their blanks.
TEST(Lines, ProgressLineOnAOneByteTerminalShowsTheNamesCharacters) {
  TestPlatform os;
  os.charset = TerminalCharset::kDosCodePage;
  NameDisplay screen;
  screen.showOnTerminal(os);
  struct {
    std::string characters;
    std::string shown;
  } cases[] = {
      // Each after a longer one, whose bytes it must all replace.
      {std::string(41, 'W'), std::string(41, 'W')},
      {"SYSOP OF THE BOARD", "SYSOP OF THE BOARD"},
      {"ED", "ED"},
      {std::string("A\0\x01\x9A ", 5), "A ?\x9A "},
      {"", ""},
  };
  ProgressLine line(7);
  for (const auto& c : cases) {
    SfUserRecord source;
    source.bytes()[0] = static_cast<std::uint8_t>(c.characters.size());
    std::copy(c.characters.begin(), c.characters.end(),
              source.bytes().begin() + 1);
    const SimplexUserRecord target = convertUserRecord(
        source, BaseDate{.day = 1, .month = 1, .yearSince1980 = 0});
    EXPECT_EQ(line.show(target, screen, nameCharacters(source)).view(),
              "          7 " + c.shown + std::string(41 - c.shown.size(), ' ') +
                  "          0")
        << c.characters;
    // Without the count, every byte goes through the table: the same line.
    EXPECT_EQ(line.show(target, screen).view(),
              ProgressLine(7).show(target, screen, 41).view());
  }
}

// The table of the DOS screen's characters is the one the C library knows.
TEST(Lines, CodePage437IsTheSystemsOwn) {
  iconv_t convert = ::iconv_open("UTF-16LE", "CP437");
  if (convert == reinterpret_cast<iconv_t>(-1)) {
    GTEST_SKIP() << "the C library has no CP437 converter";
  }
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char* from = &in;
    char* to = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(::iconv(convert, &from, &inLeft, &to, &outLeft),
              static_cast<std::size_t>(-1));
    EXPECT_EQ(kCodePage437[byte - 0x80], out[0] | (out[1] << 8)) << byte;
  }
  ::iconv_close(convert);
}

}  // namespace
}  // namespace quendix
