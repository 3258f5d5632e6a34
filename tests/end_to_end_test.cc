// The built quendix, run as the operator runs it: over pipes and over a
// pseudo-terminal, compared byte for byte. The cases that every build
// passes alike (support/shared_cases.h) run here as they run under
// DOSBox, beside this platform's own. The same cases run against the
// Windows build under wine, with DOS-style answers; the few that need what
// only POSIX has (a terminal, signals, closed or non-blocking handles,
// file-size limits, names DOS cannot spell) run natively only.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "examples/sf_user_builder.h"
#include "support/as_nobody.h"
#include "support/expected_record.h"
#include "support/filler.h"
#include "support/mounts.h"
#include "support/report.h"
#include "support/shared_cases.h"
#include "support/spawn.h"
#include "support/temp_dir.h"
#include "support/transcript.h"

namespace quendix {
namespace {

using examples::encodeSfUser;
using examples::SfUser;
using testing::blanks;
using testing::ConsoleKind;
using testing::dialogue;
using testing::FaultyMount;
using testing::kJohnSmith;
using testing::kSysop;
using testing::kUnderWine;
using testing::readFile;
using testing::report;
using testing::RunOptions;
using testing::runQuendix;
using testing::RunResult;
using testing::SmallTmpfs;
using testing::TempDir;
using testing::typicalSourceFile;
using testing::typicalTargetFile;
using testing::typicalTranscript;
using testing::writeFile;

namespace fs = std::filesystem;

const std::string kEnd = "\r\n";
const std::string kAnswers = "SUB\\SFUSERS.DAT\r\nSIMPLEX\r\n";

std::vector<ConsoleKind> consoles() {
  if (kUnderWine) return {ConsoleKind::kPipes};
  return {ConsoleKind::kPipes, ConsoleKind::kTerminal};
}

std::string progress(const std::string& number, const std::string& name,
                     std::size_t nuls, std::size_t fill,
                     const std::string& privilege) {
  return number + " " + name + std::string(nuls, '\0') + blanks(fill) +
         privilege;
}

using testing::dateLineOf;

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.path() / "SUB");
    fs::create_directories(dir.path() / "SIMPLEX");
    writeFile(sourcePath(), typicalSourceFile());
  }

  std::string sourcePath() const { return dir / "SUB/SFUSERS.DAT"; }
  std::string targetPath() const { return dir / "SIMPLEX/USERLIST.BBS"; }

  RunOptions options(const std::string& input) const {
    RunOptions o;
    o.input = input;
    o.directory = dir.path().string();
    return o;
  }

  RunResult run(const std::string& input,
                ConsoleKind console = ConsoleKind::kPipes) const {
    RunOptions o = options(input);
    o.console = console;
    return runQuendix(o);
  }

  TempDir dir;
  SfUser john = kJohnSmith;
  SfUser sysop = kSysop;
};

// The cases that need what only POSIX has. The run under wine does not
// register them (tests/CMakeLists.txt); run there by hand, they skip.
class PosixOnly : public EndToEnd {
 protected:
  void SetUp() override {
    if (kUnderWine) GTEST_SKIP() << "needs POSIX";
    EndToEnd::SetUp();
  }
};

// The shared cases, each in a scratch directory of its own.
const testing::Habits kHabits =
    kUnderWine ? testing::Habits{.lineEnd = "\r\n",
                                 .slashQuestionMarkAsksForHelp = true,
                                 .windows = true}
               : testing::Habits{.lineEnd = "\n"};

class Shared : public ::testing::TestWithParam<testing::SharedCase> {};

TEST_P(Shared, Case) {
  const testing::SharedCase& c = GetParam();
  TempDir dir;
  c.prepare(dir.path());
  RunOptions o;
  o.input = c.input;
  o.directory = dir.path().string();
  o.arguments = c.arguments;
  const RunResult r = runQuendix(o);
  c.check({.dir = dir.path(),
           .status = r.status,
           .out = r.output,
           .err = r.errors});
}

INSTANTIATE_TEST_SUITE_P(
    , Shared, ::testing::ValuesIn(testing::sharedCases(kHabits)),
    [](const ::testing::TestParamInfo<testing::SharedCase>& info) {
      return info.param.name;
    });

// The typical and the not-found run on a terminal, which completes the
// prompt lines and shows the names' NULs as blanks.
TEST_F(PosixOnly, TheTypicalAndNotFoundRunsOnATerminal) {
  const RunResult r =
      run("SUB\\SFUSERS.DAT\nSIMPLEX\n", ConsoleKind::kTerminal);
  const std::string date = dateLineOf(r.output);
  EXPECT_EQ(r.output, typicalTranscript({.sharedTerminal = true,
                                         .outputIsTerminal = true,
                                         .sourceName = "SUB\\SFUSERS.DAT",
                                         .targetName = "SIMPLEX\\USERLIST.BBS",
                                         .dateLine = date}));
  EXPECT_EQ(r.errors, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(readFile(targetPath()),
            typicalTargetFile(testing::packedDayOf(date)));

  fs::remove(targetPath());
  const RunResult notFound =
      run("SUB\\SFUSER.DAT\nSIMPLEX\n", ConsoleKind::kTerminal);
  EXPECT_EQ(notFound.output,
            dialogue(true) + kEnd + " I couldn't find: SUB\\SFUSER.DAT" +
                blanks(18) + kEnd +
                " Run me again and get it right this time!" + kEnd);
  EXPECT_EQ(notFound.errors, "");
  EXPECT_EQ(notFound.status, 1);
  EXPECT_FALSE(fs::exists(targetPath()));
}

TEST_F(EndToEnd, TheReportComesBeforeTheOwedLineEnd) {
  RunOptions o = options("SUB\\SFUSERS.DAT\nNOWHERE\n");
  o.console = ConsoleKind::kMerged;
  const RunResult r = runQuendix(o);
  EXPECT_EQ(r.status, 1);
  const std::string date = dateLineOf(r.output);
  EXPECT_TRUE(r.output.ends_with(
      date + report(6416, "OPEN", "NOWHERE\\USERLIST.BBS") + kEnd))
      << r.output;
  EXPECT_FALSE(fs::exists(dir.path() / "NOWHERE"));
}

// Ctrl-D at either prompt of a terminal is the end of input.
TEST_F(PosixOnly, EndOfInputTypedAtEitherPrompt) {
  for (const std::string input : {"\x04", "SUB\\SFUSERS.DAT\n\x04"}) {
    const RunResult r = run(input, ConsoleKind::kTerminal);
    EXPECT_EQ(r.status, 1) << input;
    EXPECT_EQ(r.errors, report(6501, "READ", "CON")) << input;
    EXPECT_TRUE(r.output.ends_with(": " + kEnd)) << input;  // prompt, end
    EXPECT_FALSE(fs::exists(targetPath()));
  }
}

// A typed line too long for the terminal stops the run, and nothing of it
// stays in the terminal for the shell to run: not the rest of the line, not
// the lines typed after it.
TEST_F(PosixOnly, ALineTooLongForTheTerminal) {
  const struct {
    std::string typed;
    bool carriageReturnEndsLines;
  } cases[] = {
      {std::string(132, 'x') + "touch LEFTOVER\nSIMPLEX\n", false},
      // A CR-ended block of 132 bytes is a line too long all the same.
      {std::string(131, 'x') + "\rSIMPLEX\r", true},
  };
  for (const auto& c : cases) {
    RunOptions o = options(c.typed);
    o.console = ConsoleKind::kTerminal;
    o.carriageReturnEndsLines = c.carriageReturnEndsLines;
    const RunResult r = runQuendix(o);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, report(6407, "READ", "CON"));
    EXPECT_EQ(r.typedInputLeft, 0);
  }
  // 131 characters and the line end fit one block and are taken; all after
  // the 32nd are blanks here.
  const std::string source = "SUB\\SFUSERS.DAT";
  const RunResult taken =
      run(source + blanks(131 - source.size()) + "\nSIMPLEX\n",
          ConsoleKind::kTerminal);
  EXPECT_EQ(taken.status, 0) << taken.errors;
}

// What the operator typed is echoed back on the lines that name the files
// (the source, the target, the source not found), and may be named by a
// report: on a terminal its control bytes show as "?" (an arrow key typed
// into an answer cannot move the cursor), on a pipe every byte is as typed.
TEST_F(PosixOnly, TypedControlBytesCannotDriveTheTerminal) {
  for (const bool terminal : {false, true}) {
    RunOptions o = options("SUB\\SFUSERS.DA\x1B[D\nSIMPLEX\n");
    o.console = terminal ? ConsoleKind::kTerminal : ConsoleKind::kPipes;
    RunResult r = runQuendix(o);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(std::string(" I couldn't find: SUB\\SFUSERS.DA") +
                            (terminal ? "?[D" : "\x1B[D") + blanks(15) + kEnd),
              std::string::npos)
        << terminal;

    o.input = "SUB\\SFUSERS.DAT\nNO\x01WHERE\n";
    o.errorsOnTerminal = terminal;
    r = runQuendix(o);
    const std::string target =
        terminal ? "NO?WHERE\\USERLIST.BBS" : "NO\x01WHERE\\USERLIST.BBS";
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(" Creating SIMPLEX: " + target), std::string::npos);
    EXPECT_NE(
        (terminal ? r.output : r.errors).find(report(6416, "OPEN", target)),
        std::string::npos)
        << terminal;
  }
}

// Names hold bytes of the DOS code page (0x9A is \u00DC, 0xE1 \u00DF in code
// page 437). A UTF-8 terminal shows them as those letters; a terminal of
// another character set shows 0x80-0x9F, its control range, as "?"; a pipe
// gets the bytes. The record is never changed.
TEST_F(PosixOnly, NamesShowOnTheTerminalAsOnTheDosScreen) {
  john.name = "M\x9ALLER GRO\xE1 \x84\x9B\xFF";
  writeFile(sourcePath(), encodeSfUser(john));
  const struct {
    ConsoleKind console;
    std::string locale;
    std::string shown;
  } cases[] = {
      {ConsoleKind::kTerminal, "C.UTF-8",
       "M\u00DCLLER GRO\u00DF \u00E4\u00A2\u00A0"},
      {ConsoleKind::kTerminal, "C", "M?LLER GRO\xE1 ??\xFF"},
      {ConsoleKind::kPipes, "C.UTF-8", john.name},
  };
  for (const auto& c : cases) {
    RunOptions o = options("SUB\\SFUSERS.DAT\nSIMPLEX\n");
    o.console = c.console;
    o.environment = {"LC_ALL=" + c.locale};
    const RunResult r = runQuendix(o);
    EXPECT_EQ(r.status, 0);
    // On a terminal the name's NULs show as blanks, as on the DOS screen.
    const std::size_t after = 41 - john.name.size();
    const std::size_t nuls = c.console == ConsoleKind::kTerminal ? 0 : after;
    EXPECT_TRUE(r.output.ends_with(progress(blanks(10) + "1", c.shown, nuls,
                                            after - nuls, blanks(9) + "10") +
                                   kEnd))
        << c.locale;
    EXPECT_EQ(readFile(targetPath()).substr(0, john.name.size()), john.name);
  }
}

TEST_F(EndToEnd, OutputToAFullDevice) {
  RunOptions o = options(kAnswers);
  o.outputFile = "/dev/full";
  const RunResult r = runQuendix(o);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, report(6422, "WRITE", "CON"));
}

TEST_F(EndToEnd, ControlBytesOfNamesReachOnlyFilesAndPipes) {
  john.name = "EVIL\x1B]0;owned\x07";
  writeFile(sourcePath(), encodeSfUser(john));
  const std::string shown[] = {"EVIL\x1B]0;owned\x07", "EVIL?]0;owned?"};
  for (ConsoleKind console : consoles()) {
    const bool terminal = console == ConsoleKind::kTerminal;
    const RunResult r = run(kAnswers, console);
    EXPECT_EQ(r.status, 0);
    // On a terminal the name's NULs show as blanks.
    const std::size_t nuls = terminal ? 0 : 27;
    EXPECT_TRUE(r.output.ends_with(progress(blanks(10) + "1", shown[terminal],
                                            nuls, 27 - nuls, blanks(9) + "10") +
                                   kEnd));
    EXPECT_EQ(readFile(targetPath()).substr(0, 14), john.name);
  }
}

TEST_F(EndToEnd, DirectoryAnswers) {
  const std::string long32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  fs::create_directories(dir.path() / long32);
  fs::create_directories(dir.path() / "SIMPLEX/DATA/USERFILES/XY");
  struct Case {
    std::string answer;
    std::string shown;  // after " Creating SIMPLEX: " on its line
    std::string file;   // where USERLIST.BBS lands
  };
  std::vector<Case> cases = {
      {"", "USERLIST.BBS" + blanks(20), "USERLIST.BBS"},
      {"SIMPLEX\\", "SIMPLEX\\\\USERLIST.BBS" + blanks(11),
       "SIMPLEX/USERLIST.BBS"},
      {"  SIMPLEX", "  SIMPLEX\\USERLIST.BBS" + blanks(10),
       "SIMPLEX/USERLIST.BBS"},
      {"SIMPLEX\\DATA\\USERFILES\\XY",
       "SIMPLEX\\DATA\\USERFILES\\XY\\USERLIST.BBS",
       "SIMPLEX/DATA/USERFILES/XY/USERLIST.BBS"},
      {long32 + blanks(8), long32 + "\\USERLIST.BBS", long32 + "/USERLIST.BBS"},
  };
  if (!kUnderWine) {
    // A drive letter is an ordinary directory name here; so is a tab.
    fs::create_directories(dir.path() / "C:");
    fs::create_directories(dir.path() / "SIM\tPLEX");
    cases.push_back({"C:", "C:\\USERLIST.BBS" + blanks(17), "C:/USERLIST.BBS"});
    cases.push_back({"SIM\tPLEX", "SIM\tPLEX\\USERLIST.BBS" + blanks(11),
                     "SIM\tPLEX/USERLIST.BBS"});
  }
  for (const Case& c : cases) {
    const RunResult r = run("  SUB\\SFUSERS.DAT\n" + c.answer + "\n");
    EXPECT_EQ(r.status, 0) << c.answer << r.errors;
    EXPECT_NE(r.output.find(kEnd + " Processing   SF:    SUB\\SFUSERS.DAT" +
                            blanks(15) + kEnd +
                            " Creating SIMPLEX: " + c.shown + kEnd),
              std::string::npos)
        << c.answer;
    EXPECT_EQ(fs::file_size(dir / c.file), 2 * 152u) << c.answer;
    fs::remove(dir / c.file);
  }
}

// Named through a link, the source is still the target's file.
TEST_F(PosixOnly, TheTargetIsTheSourceThroughALink) {
  const std::string original = readFile(sourcePath());
  writeFile(dir / "SUB/USERLIST.BBS", original);
  fs::create_directory_symlink(dir.path() / "SUB", dir.path() / "LINK");
  const RunResult r = run("SUB\\USERLIST.BBS\nLINK\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, report(6413, "OPEN", "LINK\\USERLIST.BBS"));
  EXPECT_EQ(readFile(dir / "SUB/USERLIST.BBS"), original);
}

TEST_F(EndToEnd, ReadOnlyTargetIsLeftAlone) {
  writeFile(targetPath(), std::string(152, 'o'));
  fs::permissions(targetPath(), fs::perms::owner_read | fs::perms::group_read |
                                    fs::perms::others_read);
  const RunResult r = run(kAnswers);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, report(6421, "WRITE", "SIMPLEX\\USERLIST.BBS"));
  EXPECT_EQ(readFile(targetPath()), std::string(152, 'o'));
  // With nothing to convert, the run ends well and leaves it as it was.
  writeFile(sourcePath(), "");
  const RunResult empty = run(kAnswers);
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.errors, "");
  EXPECT_EQ(readFile(targetPath()), std::string(152, 'o'));
}

// A board of many users, each of a name of its own: a run of it is still
// converting when a test interrupts it after its first progress lines.
constexpr std::size_t kManyUsers = 20000;
const std::string kWellIntoTheRun = "       2000 ";

std::string manyUsers() {
  std::string source;
  SfUser user = kJohnSmith;
  for (std::size_t i = 1; i <= kManyUsers; ++i) {
    user.name = "USER " + std::to_string(i);
    user.securityLevel = static_cast<std::int16_t>(i % 300);
    source += encodeSfUser(user);
  }
  return source;
}

// What a run interrupted while converting leaves: how many records the
// target holds, how many of their progress lines the console showed, and
// what came after the last of those.
struct Interrupted {
  std::size_t records = 0;
  std::size_t shown = 0;
  std::string after;
};

// The target holds whole records only, each the one the run wrote for its
// source record, fewer than all; the console shows the run's progress
// lines from record 1 on.
Interrupted whatTheRunLeft(const RunResult& r, const std::string& source,
                           const std::string& target,
                           bool outputIsTerminal = false) {
  Interrupted left;
  const std::string date = dateLineOf(r.output);
  const std::size_t linesStart = r.output.find(date) + date.size();
  EXPECT_FALSE(date.empty()) << r.output.substr(0, 600);
  if (date.empty()) return left;
  const std::string expected =
      testing::expectedTargetFile(source, testing::packedDayOf(date));
  EXPECT_EQ(target.size() % 152, 0u);
  EXPECT_TRUE(target == expected.substr(0, target.size()))
      << "the target differs from the records converted";
  left.records = target.size() / 152;
  EXPECT_GT(left.records, 0u);
  EXPECT_LT(left.records, kManyUsers);
  std::size_t at = linesStart;
  for (; left.shown < kManyUsers; ++left.shown) {
    const std::string line =
        "\r\n" + testing::expectedProgressLine(
                     static_cast<std::int32_t>(left.shown + 1),
                     std::string_view(expected).substr(left.shown * 152, 152),
                     outputIsTerminal);
    if (r.output.compare(at, line.size(), line) != 0) break;
    at += line.size();
  }
  left.after = r.output.substr(at);
  return left;
}

TEST_F(PosixOnly, DivideFaultStop) {
  RunOptions o = options("");
  o.signalAfter = "filespec: ";
  o.signal = SIGFPE;
  const RunResult r = runQuendix(o);
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.errors, "\r\nrun-time error R6003\r\n- integer divide by 0\r\n");
  EXPECT_TRUE(r.output.ends_with("filespec: " + kEnd));
}

// SIGINT, SIGTERM and SIGHUP from another process end the run at once
// with the shell's 130, 143 and 129 and no report. At the first prompt
// nothing is created. During a run the target keeps whole records only,
// those the progress lines showed; the last one may have been written
// without its line.
TEST_F(PosixOnly, SignalsEndTheRunWithWholeRecords) {
  const std::string source = manyUsers();
  writeFile(sourcePath(), source);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    RunOptions o = options("");
    o.signalAfter = "filespec: ";
    o.signal = signal;
    RunResult r = runQuendix(o);
    EXPECT_EQ(r.status, 128 + signal) << r.errors;
    EXPECT_EQ(r.errors, "");
    EXPECT_TRUE(r.output.ends_with("filespec: ")) << r.output;
    EXPECT_FALSE(fs::exists(targetPath()));

    o = options(kAnswers);
    o.signalAfter = kWellIntoTheRun;
    o.signal = signal;
    o.signalAtOnce = true;
    r = runQuendix(o);
    EXPECT_EQ(r.status, 128 + signal) << r.errors;
    EXPECT_EQ(r.errors, "");
    const Interrupted left = whatTheRunLeft(r, source, readFile(targetPath()));
    EXPECT_GE(left.shown + 1, left.records);
    EXPECT_LE(left.shown, left.records);
    EXPECT_EQ(left.after, "");
    EXPECT_EQ(readFile(sourcePath()), source);
    fs::remove(targetPath());
  }
}

// A signal that comes while a record is being written ends the run after
// that write, never inside it. A write that crosses from one page of the
// file into the next can be ended between the two, and a signal meets one
// such moment seldom: many runs, each signalled after a progress line of
// its own, chosen at random from a fixed seed.
TEST_F(PosixOnly, NoSignalCutsARecordInTwo) {
  writeFile(sourcePath(), manyUsers());
  std::mt19937 random(20270104);
  std::uniform_int_distribution<int> progressLine(1, 1500);
  for (int run = 1; run <= 600; ++run) {
    char after[16];
    std::snprintf(after, sizeof after, "%11d ", progressLine(random));
    RunOptions o = options(kAnswers);
    o.signalAfter = after;
    o.signal = SIGINT;
    o.signalAtOnce = true;
    const RunResult r = runQuendix(o);
    ASSERT_EQ(r.status, 128 + SIGINT) << "run " << run;
    const std::uintmax_t size = fs::file_size(targetPath());
    ASSERT_EQ(size % 152, 0u)
        << "run " << run << ", signalled after line" << after
        << ": a record cut in two, " << size << " bytes";
    fs::remove(targetPath());
  }
}

// Ctrl-C typed at the terminal: SIGINT from the terminal itself, the
// shell's 130, at the first prompt and during a run, whose records are
// whole.
TEST_F(PosixOnly, CtrlCTypedAtTheTerminal) {
  const std::string source = manyUsers();
  writeFile(sourcePath(), source);
  RunOptions o = options("");
  o.console = ConsoleKind::kTerminal;
  o.controllingTerminal = true;
  o.typing = {{"filespec: ", "\x03"}};
  RunResult r = runQuendix(o);
  EXPECT_EQ(r.status, 128 + SIGINT) << r.errors;
  EXPECT_EQ(r.errors, "");
  EXPECT_TRUE(r.output.ends_with("filespec: ")) << r.output;
  EXPECT_FALSE(fs::exists(targetPath()));

  o.input = "SUB\\SFUSERS.DAT\nSIMPLEX\n";
  o.typing = {{kWellIntoTheRun, "\x03"}};
  r = runQuendix(o);
  EXPECT_EQ(r.status, 128 + SIGINT) << r.errors;
  EXPECT_EQ(r.errors, "");
  const Interrupted left =
      whatTheRunLeft(r, source, readFile(targetPath()), true);
  // The terminal throws away the output it holds when Ctrl-C is typed:
  // the screen may show fewer lines than were written.
  EXPECT_LE(left.shown, left.records);
}

TEST_F(PosixOnly, ClosedStandardOutputNeverReachesTheTarget) {
  RunOptions o = options(kAnswers);
  o.closeOutput = true;
  const RunResult r = runQuendix(o);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(fs::file_size(targetPath()), 2 * 152u);
}

TEST_F(PosixOnly, NonBlockingInputIsWaitedFor) {
  RunOptions o = options(kAnswers);
  o.nonBlockingInput = true;
  o.inputDelayMs = 200;
  const RunResult r = runQuendix(o);
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(fs::file_size(targetPath()), 2 * 152u);
}

TEST_F(PosixOnly, AConsoleNobodyReadsDoesNotStopTheRun) {
  RunOptions o = options(kAnswers);
  o.nobodyReadsOutput = true;
  const RunResult r = runQuendix(o);
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.errors, "");
  EXPECT_EQ(fs::file_size(targetPath()), 2 * 152u);
}

TEST_F(PosixOnly, AFileSizeLimitIsAFullDisk) {
  RunOptions o = options(kAnswers);
  o.fileSizeLimit = 200;
  const RunResult r = runQuendix(o);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, report(6422, "WRITE", "SIMPLEX\\USERLIST.BBS"));
  // Record 1 whole; what the limit let through of record 2 is cut off.
  EXPECT_EQ(fs::file_size(targetPath()), 152u);
  EXPECT_EQ(r.output.find(blanks(10) + "2 "), std::string::npos);
}

// Real storage. The medium fills while record 54 is written: a tmpfs of
// 8 KiB takes records 1 to 53 whole and 136 bytes of record 54, which are
// cut off again: the target ends at its last whole record.
TEST_F(PosixOnly, TheDiskFillsWhileARecordIsWritten) {
  std::string source;
  for (int i = 0; i < 60; ++i) source += encodeSfUser(john);
  writeFile(sourcePath(), source);
  const SmallTmpfs storage(dir / "SIMPLEX", 8192);
  if (!storage.refused().empty()) {
    GTEST_SKIP() << "no tmpfs of our own: " << storage.refused();
  }

  const RunResult r = run(kAnswers);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, report(6422, "WRITE", "SIMPLEX\\USERLIST.BBS"));
  EXPECT_NE(r.output.find(blanks(9) + "53 JOHN SMITH"), std::string::npos);
  EXPECT_EQ(r.output.find(blanks(9) + "54 JOHN SMITH"), std::string::npos);
  const std::string target = readFile(targetPath());
  ASSERT_EQ(target.size(), 53 * 152u);
  EXPECT_EQ(target.substr(0, 152), target.substr(152, 152));
}

// Storage that takes every write and loses it all when asked to put it on
// the disk: the run must not end well.
TEST_F(PosixOnly, SuccessMeansTheRecordsReachedTheDisk) {
  FaultyMount storage(dir / "SIMPLEX", "lose-at-sync");
  if (!storage.refused().empty()) GTEST_SKIP() << storage.refused();
  const RunResult r = run(kAnswers);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, report(6422, "WRITE", "SIMPLEX\\USERLIST.BBS"));
  EXPECT_NE(r.output.find(blanks(10) + "2 SYSOP"), std::string::npos);
}

// A SIMPLEX directory that its user may write and search but not read
// (mode 333) cannot be opened to force the new file's entry to the disk:
// the whole file system is forced instead (syncfs), and when that fails,
// so does the run. strace makes syncfs fail with EIO.
TEST_F(PosixOnly, ForcingTheWholeFileSystemFails) {
  if (const std::string refused = testing::nobodyRefused(); !refused.empty()) {
    GTEST_SKIP() << refused;
  }
  if (std::system("strace -qq -o /dev/null -e inject=syncfs:error=EIO true "
                  "2>/dev/null") != 0) {
    GTEST_SKIP() << "needs strace, allowed to trace and to inject faults";
  }
  testing::makeSimplexUnreadableToNobody(dir.path());
  writeFile(dir / "ANSWERS", kAnswers);
  const int status =
      std::system(("cd '" + dir.path().string() +
                   "' && strace -f -qq -o /dev/null -e trace=syncfs "
                   "-e inject=syncfs:error=EIO " QUENDIX_AS_NOBODY
                   "'" QUENDIX_BINARY "' < ANSWERS > OUT 2> ERR")
                      .c_str());
  fs::permissions(dir.path() / "SIMPLEX", fs::perms::owner_all);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(readFile(dir / "ERR"),
            report(6423, "WRITE", "SIMPLEX\\USERLIST.BBS"));
  EXPECT_NE(readFile(dir / "OUT").find(blanks(10) + "2 SYSOP"),
            std::string::npos);
}

// A record file that answers "try again" for ever has failed; the run
// ends instead of spinning.
TEST_F(PosixOnly, ARecordFileThatSaysTryAgainHasFailed) {
  const std::string bytes = readFile(sourcePath());
  {
    FaultyMount storage(dir / "SIMPLEX", "eagain-write");
    if (!storage.refused().empty()) GTEST_SKIP() << storage.refused();
    const RunResult r = run(kAnswers);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, report(6423, "WRITE", "SIMPLEX\\USERLIST.BBS"));
  }
  {
    FaultyMount storage(dir / "SUB", "eagain-read");
    if (!storage.refused().empty()) GTEST_SKIP() << storage.refused();
    writeFile(sourcePath(), bytes);
    const RunResult r = run(kAnswers);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, report(6500, "READ", "SUB\\SFUSERS.DAT"));
  }
}

// However little memory the process may have, it never crashes: once it
// has started, it ends with F6700 or runs whole.
TEST_F(PosixOnly, ShortOfMemoryTheRunNeverCrashes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' run-time needs more memory than is left";
#endif
  int full = 0, reported = 0;
  for (long limit = 64 << 10; limit <= (1 << 20); limit += 8 << 10) {
    fs::remove(targetPath());
    RunOptions o = options(kAnswers);
    o.dataLimit = limit;
    const RunResult r = runQuendix(o);
    const std::string what = "RLIMIT_DATA " + std::to_string(limit);
    // The loader may not even get the program going.
    if (r.output.empty()) continue;
    if (r.status == 1) {
      ++reported;
      EXPECT_TRUE(r.errors.starts_with("\r\nrun-time error F6700: OPEN("))
          << what << r.errors;
    } else {
      ++full;
      EXPECT_EQ(r.status, 0) << what << r.errors;
      EXPECT_EQ(fs::file_size(targetPath()), 2 * 152u) << what;
    }
  }
  EXPECT_GT(full, 0);
}

// An answer longer than its 32-character field is refused, on every kind
// of console: cut to 32, this one would name another board's directory.
TEST_F(EndToEnd, AnAnswerThatDoesNotFitIsRefused) {
  const std::string board1 = "LIVE-SIMPLEX-DIRECTORY-NUMBER-01";  // 32
  const std::string board10 = board1 + "0";
  ASSERT_EQ(board1.size(), 32u);
  fs::create_directories(dir.path() / board1);
  fs::create_directories(dir.path() / board10);
  const std::string users(3 * 152, 'u');
  writeFile(dir / (board1 + "/USERLIST.BBS"), users);
  for (ConsoleKind console : consoles()) {
    for (const std::string& input :
         {"SUB\\SFUSERS.DAT\n" + board10 + "\n",
          "SUB\\SFUSERS.DAT" + blanks(17) + "X\n" + board1 + "\n"}) {
      const RunResult r = run(input, console);
      EXPECT_EQ(r.status, 1) << input;
      EXPECT_EQ(r.errors, report(6407, "READ", "CON")) << input;
      EXPECT_EQ(r.output.find("Processing"), std::string::npos) << input;
      EXPECT_EQ(readFile(dir / (board1 + "/USERLIST.BBS")), users);
      EXPECT_TRUE(fs::is_empty(dir.path() / board10));
      // On a terminal, nothing typed is left behind for the shell.
      if (console == ConsoleKind::kTerminal) {
        EXPECT_EQ(r.typedInputLeft, 0);
      }
    }
  }
  // Blanks after the 32nd character are fill, and the answer is taken.
  const RunResult r = run("SUB\\SFUSERS.DAT\n" + board1 + blanks(20) + "\n");
  EXPECT_EQ(r.status, 0) << r.errors;
  const std::string written = readFile(dir / (board1 + "/USERLIST.BBS"));
  EXPECT_EQ(written.size(), users.size());
  EXPECT_EQ(written.substr(2 * 152), std::string(152, 'u'));
}

// USERLIST.BBS copied from a DOS disk may come in lower case: that is the
// file the board reads, and it is written in place. Two spellings of it
// stop the run before anything is written.
TEST_F(EndToEnd, TheTargetInAnotherLetterCase) {
  const std::string old(3 * 152, 'o');
  writeFile(dir / "SIMPLEX/userlist.bbs", old);
  RunResult r = run(kAnswers);
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.output.find(" Creating SIMPLEX: SIMPLEX\\USERLIST.BBS"),
            std::string::npos);
  const std::string written = readFile(dir / "SIMPLEX/userlist.bbs");
  EXPECT_EQ(written.size(), old.size());
  EXPECT_EQ(written.substr(2 * 152), std::string(152, 'o'));
  if (kUnderWine) return;  // wine itself picks one of two spellings
  EXPECT_FALSE(fs::exists(targetPath()));

  writeFile(dir / "SIMPLEX/userlist.bbs", old);
  writeFile(dir / "SIMPLEX/UserList.BBS", old);
  r = run(kAnswers);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, report(6415, "OPEN", "SIMPLEX\\USERLIST.BBS"));
  EXPECT_EQ(readFile(dir / "SIMPLEX/userlist.bbs"), old);
  EXPECT_EQ(readFile(dir / "SIMPLEX/UserList.BBS"), old);
  EXPECT_FALSE(fs::exists(targetPath()));
}

// A point in a directory's name does not make the path a device.
TEST_F(EndToEnd, ADirectoryNamedLikeADevice) {
  fs::create_directories(dir.path() / "NUL.D");
  fs::copy_file(sourcePath(), dir / "NUL.D/X");
  const RunResult r = run("NUL.D\\X\nSIMPLEX\n");
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(fs::file_size(targetPath()), 2 * 152u);
}

#ifdef QUENDIX_WINE
// A Windows console, as wine gives one on a terminal: what it shows, with
// its cursor and erase sequences and its line ends taken out.
std::string screen(const std::string& output) {
  static const std::regex controls("\x1B\\[[0-9;?]*[@-~]|\r");
  return std::regex_replace(output, controls, "");
}

RunOptions onConsole(RunOptions o, const std::string& source,
                     const std::string& directory, unsigned codePage) {
  o.console = ConsoleKind::kTerminal;
  o.carriageReturnEndsLines = true;  // Enter reaches the console as CR
  o.typing = {{"filespec:", source + "\r"}, {"PATHspec:", directory + "\r"}};
  if (codePage != 0) o.runWith = {"codepage", std::to_string(codePage)};
  o.environment = {"LC_ALL=C.UTF-8"};
  return o;
}

// Names show their DOS letters on the console whatever its output code
// page: the DOS code page's bytes as they are on one, the same letters in
// UTF-8 on a console switched to 65001.
TEST_F(EndToEnd, NamesOnTheWindowsConsole) {
  john.name = "M\x9ALLER GRO\xE1";
  writeFile(sourcePath(), encodeSfUser(john));
  for (const unsigned codePage : {0u, 65001u}) {
    const RunResult r = runQuendix(
        onConsole(options(""), "SUB\\SFUSERS.DAT", "SIMPLEX", codePage));
    EXPECT_EQ(r.status, 0) << codePage << r.errors;
    EXPECT_NE(screen(r.output).find("          1 M\u00DCLLER GRO\u00DF"),
              std::string::npos)
        << codePage << ::testing::PrintToString(screen(r.output));
  }
}

// An answer typed at a console is in the console's input code page: after
// chcp 65001, UTF-8.
TEST_F(EndToEnd, AnswersInTheConsolesCodePage) {
  fs::create_directory(dir.path() / "M\u00FCLLER");
  const RunResult r = runQuendix(
      onConsole(options(""), "SUB\\SFUSERS.DAT", "M\u00FCLLER", 65001));
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(fs::file_size(dir.path() / "M\u00FCLLER" / "USERLIST.BBS"),
            2 * 152u);
}

// A console line of 131 characters comes as 131 bytes and a CR: a full
// block without LF, too long to take. 130 characters fit (blanks after
// the 32nd, which are fill).
TEST_F(EndToEnd, ALineTooLongForTheWindowsConsole) {
  const std::string source = "SUB\\SFUSERS.DAT";
  RunResult r = runQuendix(onConsole(
      options(""), source + blanks(131 - source.size()), "SIMPLEX", 0));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, report(6407, "READ", "CON"));
  r = runQuendix(onConsole(options(""), source + blanks(130 - source.size()),
                           "SIMPLEX", 0));
  EXPECT_EQ(r.status, 0) << r.errors;
}

// Ctrl-C and Ctrl-Break, delivered as a console delivers them, and SIGINT,
// which wine takes for Ctrl-C as a terminal sends it, end the run through
// its own end with Windows's status for them, 0xC000013A, of which wine's
// exit status is the low byte. At the first prompt the end writes the
// owed line end and nothing is created. During a run the target keeps
// the records the progress lines showed, each whole, and no more.
TEST_F(EndToEnd, CtrlCAndCtrlBreakOnWindows) {
  const std::string source = manyUsers();
  writeFile(sourcePath(), source);
  const struct {
    const char* how;
    const char* key;  // for run_with.exe; none: SIGINT
  } cases[] = {
      {"Ctrl-C", "ctrl-c"}, {"Ctrl-Break", "ctrl-break"}, {"SIGINT", nullptr}};
  constexpr int kLowByte = 0x3A;
  for (const auto& c : cases) {
    for (const bool atThePrompt : {true, false}) {
      SCOPED_TRACE(std::string(c.how) +
                   (atThePrompt ? " at the prompt" : " during the run"));
      const std::string after = atThePrompt ? "filespec: " : kWellIntoTheRun;
      RunOptions o = options(atThePrompt ? "" : kAnswers);
      if (c.key != nullptr) {
        o.runWith = {c.key, after};
        o.keepInputOpen = true;
      } else {
        o.signalAfter = after;
        o.signal = SIGINT;
        o.signalAtOnce = !atThePrompt;
      }
      const RunResult r = runQuendix(o);
      EXPECT_EQ(r.status, kLowByte) << r.errors;
      EXPECT_EQ(r.errors, c.key != nullptr ? "exit code 0xC000013A\n" : "");
      if (atThePrompt) {
        EXPECT_TRUE(r.output.ends_with("filespec: \r\n")) << r.output;
        EXPECT_FALSE(fs::exists(targetPath()));
        continue;
      }
      const Interrupted left =
          whatTheRunLeft(r, source, readFile(targetPath()));
      EXPECT_EQ(left.shown, left.records);
      EXPECT_EQ(left.after, "\r\n");
      EXPECT_EQ(readFile(sourcePath()), source);
      fs::remove(targetPath());
    }
  }
}

// Ctrl-C at the prompt of wine's console on a terminal, which sends
// SIGINT: the read goes on, and the run ends through its own end all the
// same.
TEST_F(EndToEnd, CtrlCAtTheWindowsConsolesPrompt) {
  RunOptions o = options("");
  o.console = ConsoleKind::kTerminal;
  o.carriageReturnEndsLines = true;
  o.environment = {"LC_ALL=C.UTF-8"};
  o.signalAfter = "filespec:";
  o.signal = SIGINT;
  const RunResult r = runQuendix(o);
  EXPECT_EQ(r.status, 0x3A) << r.errors;  // the low byte of 0xC000013A
  EXPECT_TRUE(screen(r.output).ends_with(" Enter complete SF User filespec:\n"))
      << ::testing::PrintToString(screen(r.output));
  EXPECT_FALSE(fs::exists(targetPath()));
}

// A named pipe is a device: refused at once, and never connected to.
TEST_F(EndToEnd, ANamedPipeIsADeviceAndIsNotConnected) {
  RunOptions o = options("SUB\\SFUSERS.DAT\r\n\\\\.\\pipe\\rtw\r\n");
  o.runWith = {"pipe", "\\\\.\\pipe\\rtw\\USERLIST.BBS"};
  const RunResult r = runQuendix(o);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, report(6202, "OPEN", "\\\\.\\pipe\\rtw\\USERLIST.BBS"));
}
#endif

}  // namespace
}  // namespace quendix
