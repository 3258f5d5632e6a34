// The built quendix, run as the operator runs it: over pipes and over a
// pseudo-terminal, compared byte for byte.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <regex>
#include <string>

#include "examples/sf_user_builder.h"
#include "records/convert.h"
#include "support/spawn.h"
#include "support/temp_dir.h"

namespace quendix {
namespace {

using examples::encodeSfUser;
using examples::SfUser;
using testing::ConsoleKind;
using testing::readFile;
using testing::RunOptions;
using testing::RunResult;
using testing::runQuendix;
using testing::TempDir;
using testing::writeFile;

namespace fs = std::filesystem;

const std::string kEnd = "\r\n";

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Everything up to and including line 12, with the answers' echo (on a
// terminal) not part of the output.
std::string dialogue(bool terminal) {
  const std::string afterPrompt = terminal ? "" : " ";
  return " QUENDIX version 1.00," + kEnd +
         " Convert SpitFire user file to SIMPLEX 1.03" + kEnd + " " + kEnd +
         kEnd + " I expect something as:  C:\\SF\\SFUSERS.DAT {ENTER}." + kEnd +
         " Enter complete SF User filespec: " + afterPrompt +
         " Do NOT append \\USERLIST.BBS, I will do this for you." + kEnd +
         " I expect something as:  C:\\SIMPLEX {ENTER}." + kEnd +
         " Enter SIMPLEX User PATHspec: " + afterPrompt;
}

std::string progress(const std::string& number, const std::string& name,
                     std::size_t nuls, std::size_t fill,
                     const std::string& privilege) {
  return number + " " + name + std::string(nuls, '\0') + blanks(fill) +
         privilege;
}

// The date line the run wrote; checked for its form.
std::string dateLineOf(const std::string& output) {
  const std::size_t at = output.find("Base date: ");
  if (at == std::string::npos) return "";
  const std::string line = output.substr(at, 39);
  static const std::regex form(
      "Base date: [ 1][0-9]-[ 1-3][0-9]-[0-9]{4}  Base Time: [ 12][0-9]:"
      "[ 1-5][0-9]");
  EXPECT_TRUE(std::regex_match(line, form)) << line;
  return line;
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.path() / "C:" / "SF");
    fs::create_directories(dir.path() / "C:" / "SIMPLEX");
    writeFile(sourcePath(), encodeSfUser(john) + encodeSfUser(sysop));
  }

  std::string sourcePath() const { return dir / "C:/SF/SFUSERS.DAT"; }
  std::string targetPath() const { return dir / "C:/SIMPLEX/USERLIST.BBS"; }

  RunResult run(const std::string& input,
                ConsoleKind console = ConsoleKind::kPipes) {
    RunOptions options;
    options.input = input;
    options.directory = dir.path().string();
    options.console = console;
    return runQuendix(options);
  }

  TempDir dir;
  SfUser john{"JOHN SMITH", "", "", "", 15};
  SfUser sysop{"SYSOP", "", "", "", 255};
};

TEST_F(EndToEnd, TypicalRun) {
  for (ConsoleKind console : {ConsoleKind::kPipes, ConsoleKind::kTerminal}) {
    const bool terminal = console == ConsoleKind::kTerminal;
    fs::remove(targetPath());
    const RunResult r = run(terminal ? "C:\\SF\\SFUSERS.DAT\nC:\\SIMPLEX\n"
                                     : "C:\\SF\\SFUSERS.DAT\r\nC:\\SIMPLEX\r\n",
                            console);
    const std::string date = dateLineOf(r.output);
    const std::string expected =
        dialogue(terminal) + kEnd + " Processing   SF:  C:\\SF\\SFUSERS.DAT" +
        blanks(15) + kEnd + " Creating SIMPLEX: C:\\SIMPLEX\\USERLIST.BBS" +
        blanks(9) + kEnd + date + kEnd +
        progress(blanks(10) + "1", "JOHN SMITH", 31, 9, "10") + kEnd +
        progress(blanks(10) + "2", "SYSOP", 32, 4, blanks(8) + "255") + kEnd;
    EXPECT_EQ(r.output, expected) << "terminal: " << terminal;
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.status, 0);

    // The records carry the date the line shows.
    const auto month = static_cast<std::uint16_t>(std::stoi(date.substr(11, 2)));
    const auto day = static_cast<std::uint16_t>(std::stoi(date.substr(14, 2)));
    const auto year = static_cast<std::uint16_t>(std::stoi(date.substr(17, 4)));
    std::string records;
    for (const SfUser& user : {john, sysop}) {
      SfUserRecord source;
      const std::string bytes = encodeSfUser(user);
      std::copy(bytes.begin(), bytes.end(), source.bytes().begin());
      const SimplexUserRecord target =
          convertUserRecord(source, day, month, year - 1980);
      records.append(target.bytes().begin(), target.bytes().end());
    }
    EXPECT_EQ(readFile(targetPath()), records);
  }
}

TEST_F(EndToEnd, NotFoundRun) {
  for (ConsoleKind console : {ConsoleKind::kPipes, ConsoleKind::kTerminal}) {
    const bool terminal = console == ConsoleKind::kTerminal;
    const RunResult r = run("C:\\SF\\SFUSER.DAT\nC:\\SIMPLEX\n", console);
    EXPECT_EQ(r.output, dialogue(terminal) + kEnd +
                            " I couldn't find: C:\\SF\\SFUSER.DAT" + blanks(16) +
                            kEnd + " Run me again and get it right this time!" +
                            kEnd);
    EXPECT_EQ(r.errors, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(fs::exists(targetPath()));
  }
}

TEST_F(EndToEnd, TheReportComesBeforeTheOwedLineEnd) {
  RunOptions options;
  options.input = "C:\\SF\\SFUSERS.DAT\nNOWHERE\n";
  options.directory = dir.path().string();
  options.console = ConsoleKind::kMerged;
  const RunResult r = runQuendix(options);
  EXPECT_EQ(r.status, 1);
  const std::string report =
      "\r\nrun-time error F6416: OPEN(NOWHERE\\USERLIST.BBS)\r\n\r\n";
  const std::string date = dateLineOf(r.output);
  EXPECT_TRUE(r.output.ends_with(date + report + kEnd)) << r.output;
  EXPECT_FALSE(fs::exists(dir.path() / "NOWHERE"));
}

TEST_F(EndToEnd, EndOfInputAtEitherPrompt) {
  const std::string report = "\r\nrun-time error F6501: READ(CON)\r\n\r\n";
  const struct {
    std::string input;
    ConsoleKind console;
  } cases[] = {{"", ConsoleKind::kPipes},
               {"C:\\SF\\SFUSERS.DAT\n", ConsoleKind::kPipes},
               {"C:\\SF\\SFUSERS.DAT\n\x1A\n", ConsoleKind::kPipes},
               {"\x04", ConsoleKind::kTerminal},
               {"C:\\SF\\SFUSERS.DAT\n\x04", ConsoleKind::kTerminal}};
  for (const auto& c : cases) {
    const RunResult r = run(c.input, c.console);
    EXPECT_EQ(r.status, 1) << c.input;
    EXPECT_EQ(r.errors, report) << c.input;
    EXPECT_TRUE(r.output.ends_with(": " + kEnd)) << c.input;  // prompt, end
    EXPECT_FALSE(fs::exists(targetPath()));
  }
}

TEST_F(EndToEnd, OutputToAFullDevice) {
  RunOptions options;
  options.directory = dir.path().string();
  options.outputFile = "/dev/full";
  const RunResult r = runQuendix(options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, "\r\nrun-time error F6422: WRITE(CON)\r\n\r\n");
}

TEST_F(EndToEnd, ControlBytesOfNamesReachOnlyFilesAndPipes) {
  john.name = "EVIL\x1B]0;owned\x07";
  writeFile(sourcePath(), encodeSfUser(john));
  const std::string shown[] = {"EVIL\x1B]0;owned\x07", "EVIL?]0;owned?"};
  for (ConsoleKind console : {ConsoleKind::kPipes, ConsoleKind::kTerminal}) {
    const bool terminal = console == ConsoleKind::kTerminal;
    const RunResult r = run("C:\\SF\\SFUSERS.DAT\nC:\\SIMPLEX\n", console);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.output.ends_with(
        progress(blanks(10) + "1", shown[terminal], 27, 0, blanks(9) + "10") +
        kEnd));
    EXPECT_EQ(readFile(targetPath()).substr(0, 14), john.name);
  }
}

TEST_F(EndToEnd, DirectoryAnswers) {
  const std::string long32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  fs::create_directories(dir.path() / long32);
  fs::create_directories(dir.path() / "C:/SIMPLEX/DATA/USERFILES");
  fs::create_directories(dir.path() / "C:/SIM\tPLEX");
  const struct {
    std::string answer;
    std::string shown;  // line 14 after " Creating SIMPLEX: "
    std::string file;   // where USERLIST.BBS lands
  } cases[] = {
      {"", "USERLIST.BBS" + blanks(20), "USERLIST.BBS"},
      {"C:\\SIMPLEX\\", "C:\\SIMPLEX\\\\USERLIST.BBS" + blanks(8),
       "C:/SIMPLEX/USERLIST.BBS"},
      {"C:", "C:\\USERLIST.BBS" + blanks(17), "C:/USERLIST.BBS"},
      {"  C:\\SIMPLEX", "  C:\\SIMPLEX\\USERLIST.BBS" + blanks(7),
       "C:/SIMPLEX/USERLIST.BBS"},
      {"C:\\SIM\tPLEX", "C:\\SIM\tPLEX\\USERLIST.BBS" + blanks(8),
       "C:/SIM\tPLEX/USERLIST.BBS"},
      {"C:\\SIMPLEX\\DATA\\USERFILES",
       "C:\\SIMPLEX\\DATA\\USERFILES\\USERLIST.BBS",
       "C:/SIMPLEX/DATA/USERFILES/USERLIST.BBS"},
      {long32 + "XXXXXXXX", long32 + "\\USERLIST.BBS",
       long32 + "/USERLIST.BBS"},
  };
  for (const auto& c : cases) {
    const RunResult r = run("  C:\\SF\\SFUSERS.DAT\n" + c.answer + "\n");
    EXPECT_EQ(r.status, 0) << c.answer << r.errors;
    EXPECT_NE(r.output.find(kEnd + " Processing   SF:    C:\\SF\\SFUSERS.DAT" +
                            blanks(13) + kEnd + " Creating SIMPLEX: " +
                            c.shown + kEnd),
              std::string::npos)
        << c.answer;
    EXPECT_EQ(fs::file_size(dir / c.file), 2 * 152u) << c.answer;
    fs::remove(dir / c.file);
  }
}

TEST_F(EndToEnd, TheTargetCannotBeTheSource) {
  fs::create_symlink(dir.path() / "C:/SF", dir.path() / "C:/LINK");
  const std::string original = readFile(sourcePath());
  writeFile(dir / "C:/SF/USERLIST.BBS", original);
  const std::string source = "C:\\SF\\USERLIST.BBS";
  for (std::string answer : {"c:\\sf", "C:\\SF\\.", "C:\\LINK"}) {
    const RunResult r = run(source + "\n" + answer + "\n");
    EXPECT_EQ(r.status, 1) << answer;
    EXPECT_EQ(r.errors, "\r\nrun-time error F6413: OPEN(" + answer +
                            "\\USERLIST.BBS)\r\n\r\n");
    EXPECT_EQ(readFile(dir / "C:/SF/USERLIST.BBS"), original) << answer;
  }
}

TEST_F(EndToEnd, DivideFaultStop) {
  RunOptions options;
  options.directory = dir.path().string();
  options.signalAfter = "filespec: ";
  options.signal = SIGFPE;
  const RunResult r = runQuendix(options);
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.errors, "\r\nrun-time error R6003\r\n- integer divide by 0\r\n");
  EXPECT_TRUE(r.output.ends_with("filespec: " + kEnd));
}

TEST_F(EndToEnd, ClosedStandardOutputNeverReachesTheTarget) {
  RunOptions options;
  options.input = "C:\\SF\\SFUSERS.DAT\nC:\\SIMPLEX\n";
  options.directory = dir.path().string();
  options.closeOutput = true;
  const RunResult r = runQuendix(options);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(fs::file_size(targetPath()), 2 * 152u);
}

TEST_F(EndToEnd, NonBlockingInputIsWaitedFor) {
  RunOptions options;
  options.input = "C:\\SF\\SFUSERS.DAT\nC:\\SIMPLEX\n";
  options.directory = dir.path().string();
  options.nonBlockingInput = true;
  options.inputDelayMs = 200;
  const RunResult r = runQuendix(options);
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(fs::file_size(targetPath()), 2 * 152u);
}

TEST_F(EndToEnd, AConsoleNobodyReadsDoesNotStopTheRun) {
  RunOptions options;
  options.input = "C:\\SF\\SFUSERS.DAT\nC:\\SIMPLEX\n";
  options.directory = dir.path().string();
  options.nobodyReadsOutput = true;
  const RunResult r = runQuendix(options);
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.errors, "");
  EXPECT_EQ(fs::file_size(targetPath()), 2 * 152u);
}

TEST_F(EndToEnd, AFileSizeLimitIsAFullDisk) {
  RunOptions options;
  options.input = "C:\\SF\\SFUSERS.DAT\nC:\\SIMPLEX\n";
  options.directory = dir.path().string();
  options.fileSizeLimit = 200;
  const RunResult r = runQuendix(options);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors,
            "\r\nrun-time error F6422: WRITE(C:\\SIMPLEX\\USERLIST.BBS)\r\n\r\n");
  // Record 1 whole, and what the limit let through of record 2.
  EXPECT_EQ(fs::file_size(targetPath()), 200u);
  EXPECT_EQ(r.output.find(blanks(10) + "2 "), std::string::npos);
}

}  // namespace
}  // namespace quendix
