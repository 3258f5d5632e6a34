// QUENDIX.COM under DOSBox: every case gets a directory of its own on
// drive C, one DOSBox start runs them all through DOSRUN.COM, and each case
// then checks what its run left behind, byte for byte: standard output and
// standard error (or the text screen, for answers typed at the console),
// the exit code, the files, and that INT 0 was put back. Drive D is a
// read-only CD-ROM drive, drive M the folder of drive C once more, and
// drive A, for each case that names it, a small FAT image of the case's
// own that fills up; the other cases run with no drive A. Drive C's root
// and drive D are shared: the session checks that they are as it left
// them once every case has run.
// DOSRUN.COM answers the clock with 14:05 on 21 December 1991.
// The cases that every build passes alike (support/shared_cases.h) run
// here beside DOS's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "dosrun_letters.h"
#include "examples/sf_user_builder.h"
#include "support/expected_record.h"
#include "support/filler.h"
#include "support/report.h"
#include "support/shared_cases.h"
#include "support/temp_dir.h"
#include "support/transcript.h"

namespace quendix {
namespace {

using examples::encodeSfUser;
using examples::SfUser;
using testing::blanks;
using testing::readFile;
using testing::report;
using testing::TempDir;
using testing::writeFile;

namespace fs = std::filesystem;

const std::string kEnd = "\r\n";

// A case is shown by its name.
struct Case;
void PrintTo(const Case& c, std::ostream* os);

// What one run left behind, in the case's directory (drive C's C<nn>),
// and what only DOSRUN.COM sees.
struct Outcome : testing::RunOutcome {
  bool finished = false;
  int way = -1;                     // how DOS says the program ended (4Dh AH)
  bool vectorsKept = false;         // INT 0, INT 23h and INT 24h
  bool manyBytesAsked = false;      // of the serial line, in one read
  std::string trouble;              // why the case could not be run or seen
  std::string result;               // RESULT, as DOSRUN.COM wrote it
  fs::path log;                     // DOSBox's output for its start
  std::vector<std::string> screen;  // 25 rows of 80 characters
};

// QUENDIX_KEEP_DOSBOX=DIR keeps a copy of the whole session in DIR.
constexpr const char* kKeepVariable = "QUENDIX_KEEP_DOSBOX";

// Stands for the name of the case's directory in an input.
const std::string kCaseDir = "%CASE%";

// A file put on the case's image of drive A before the run, at a path of
// the image ("%CASE%/RO/USERLIST.BBS", say, in a directory named as the
// case's own).
struct ImageFile {
  std::string path;
  std::string bytes;
  bool readOnly = false;
};

// A case, written with designated initializers: .name and .check at
// least; .prepare makes its files in its directory.
struct Case {
  std::string name;
  std::string faults{};  // DOSRUN's letters (dosrun_letters.h)
  std::string input{};   // IN, or KEYS when typed or from the serial line
  std::function<void(const fs::path& dir)> prepare{};
  std::function<void(const Outcome&)> check{};
  std::string program = "QUENDIX.COM";
  std::string tail = "";  // the command tail, TAIL
  // Files on the case's drive A; a case has a drive A when it names one
  // here, in fromImage, or "A:" in its input or tail.
  std::vector<ImageFile> onImage = {};
  // Paths of the case's drive A copied after the run into the case's
  // directory, under A/.
  std::vector<std::string> fromImage = {};
  // A run that could hang DOSBox gets a DOSBox start of its own, with a
  // short time limit.
  bool startOfItsOwn = false;
};

bool readsKeys(const Case& c) {
  return c.faults.find_first_of(
             std::string{dosrun::kTypedAtTheConsole, dosrun::kSerialConsole}) !=
         std::string::npos;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using testing::kJohnSmith;
using testing::kSysop;

// DOSRUN.COM's clock: 21 December 1991.
constexpr std::uint16_t kBaseDay = testing::packedDay(1991, 12, 21);

// The target file that users with these names and the privileges of their
// levels make, built without the converter.
struct Converted {
  std::string name;
  std::uint8_t privilege;
};
std::string converted(const std::vector<Converted>& users) {
  std::string file;
  for (const Converted& user : users) {
    file += testing::expectedSimplexRecord(user.name, user.privilege, kBaseDay);
  }
  return file;
}

using testing::answers;
using testing::standardFiles;
using testing::writeUsers;

// Standard output up to the second prompt and the blank after it, the
// answers not typed at the console.
const std::string kDialogue = testing::dialogue(false);

// Standard output when the input ends at the first prompt: the prompt,
// no blank after it, and the line end that the end of the run writes.
const std::string kFirstPromptEnded =
    kDialogue.substr(0, kDialogue.find("filespec: ") + 10) + kEnd;

const std::string kDateLine = "Base date: 12-21-1991  Base Time: 14: 5";

// The progress line of a user with a name and a level that gives
// privilege.
std::string progress(int number, const std::string& name,
                     std::uint8_t privilege) {
  return testing::expectedProgressLine(
      number, testing::expectedSimplexRecord(name, privilege, kBaseDay));
}

// A line as the program shows it on the screen, where a name's NUL bytes
// are written as blanks.
std::string onScreen(std::string line) {
  std::replace(line.begin(), line.end(), '\0', ' ');
  return line;
}

const std::string kTypicalOutput =
    testing::typicalTranscript({.sourceName = "SUB\\SFUSERS.DAT",
                                .targetName = "SIMPLEX\\USERLIST.BBS",
                                .dateLine = kDateLine});

std::string stop(const std::string& code, const std::string& description) {
  return "\r\nrun-time error " + code + "\r\n- " + description + "\r\n";
}

// A failure report after the lines naming both files: standard output
// ends with the date line and its owed line end.
void expectReportAfterDateLine(const Outcome& r, const std::string& errors) {
  EXPECT_EQ(r.err, errors);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.ends_with(kDateLine + kEnd)) << r.out;
}

// A run that ended before it made anything: the SpitFire file as it
// was, and no USERLIST.BBS made.
void expectNothingMade(const Outcome& r) {
  EXPECT_EQ(r.file("SUB/SFUSERS.DAT"), testing::typicalSourceFile());
  EXPECT_FALSE(fs::exists(r.dir / "SIMPLEX/USERLIST.BBS"));
}

// The screen rows of the dialogue with both answers typed.
std::vector<std::string> typedDialogue(const std::string& source,
                                       const std::string& directory) {
  return {" " + testing::kVersionLine + ",",
          " Convert SpitFire user file to SIMPLEX 1.03",
          " ",
          "",
          " I expect something as:  C:\\SF\\SFUSERS.DAT {ENTER}.",
          " Enter complete SF User filespec: " + source,
          " Do NOT append \\USERLIST.BBS, I will do this for you.",
          " I expect something as:  C:\\SIMPLEX {ENTER}.",
          " Enter SIMPLEX User PATHspec: " + directory,
          ""};
}

void expectScreen(const Outcome& r, std::vector<std::string> rows) {
  rows.resize(25);
  ASSERT_EQ(r.screen.size(), 25u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string want = rows[i] + blanks(80 - rows[i].size());
    EXPECT_EQ(r.screen[i], want) << "screen row " << i;
  }
}

std::vector<SfUser> numberedUsers(int count) {
  std::vector<SfUser> users;
  for (int i = 1; i <= count; ++i) {
    users.push_back({"USER " + std::to_string(i), "", "", "", 20});
  }
  return users;
}

// Numbered users 1 to count as converted, and the progress line of one.
std::string firstUsersConverted(int count) {
  std::vector<Converted> users;
  for (int i = 1; i <= count; ++i) {
    users.push_back({"USER " + std::to_string(i), 20});
  }
  return converted(users);
}
std::string progressOfUser(int number) {
  return progress(number, "USER " + std::to_string(number), 20);
}

// Each case's FAT image of drive A keeps one free cluster of 2048 bytes:
// thirteen records of 152 bytes fit, the fourteenth only in part.
constexpr int kRecordThatFills = 14;

// The source is SIMPLEX's USERLIST.BBS itself.
void sourceIsTarget(const fs::path& dir) {
  standardFiles(dir);
  writeUsers(dir / "SIMPLEX/USERLIST.BBS", {kJohnSmith});
}

// The dialogue at the console: typed, from NUL, from a serial line, and
// the clock that DOS reads.
std::vector<Case> dialogueCases() {
  std::vector<Case> all;

  all.push_back({.name = "TheDosClock",
                 .faults = {dosrun::kTrueClock},
                 .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   static const std::regex form(
                       "Base date: [ 1][0-9]-[ 1-3][0-9]-20[0-9]{2}  Base "
                       "Time: [ 12][0-9]:[ 1-5][0-9]");
                   const std::size_t at = r.out.find("Base date: ");
                   ASSERT_NE(at, std::string::npos);
                   EXPECT_TRUE(std::regex_match(r.out.substr(at, 39), form))
                       << r.out.substr(at, 39);
                   EXPECT_EQ(r.status, 0);
                 }});

  // A name with a letter of code page 437 (9Ah, U with diaeresis) shows as
  // it is on the DOS screen; an ESC in it shows as ?, so the screen's ANSI
  // driver never sees it.
  static const SfUser kJurgen{"J\x9ARGEN \x1B[2J", "", "", "", 50};
  all.push_back(
      {.name = "TypedAtTheConsole",
       .faults = {dosrun::kTypedAtTheConsole},
       .input = "SUB\\SFUSERS.DAT\rSIMPLEX\r",
       .prepare =
           [](const fs::path& dir) {
             writeUsers(dir / "SUB/SFUSERS.DAT", {kJurgen, kSysop});
             fs::create_directories(dir / "SIMPLEX");
           },
       .check =
           [](const Outcome& r) {
             std::vector<std::string> rows =
                 typedDialogue("SUB\\SFUSERS.DAT", "SIMPLEX");
             rows.push_back(" Processing   SF:  SUB\\SFUSERS.DAT" + blanks(17));
             rows.push_back(" Creating SIMPLEX: SIMPLEX\\USERLIST.BBS" +
                            blanks(12));
             rows.push_back(kDateLine);
             rows.push_back(onScreen(progress(1, "J\x9ARGEN ?[2J", 50)));
             rows.push_back(onScreen(progress(2, "SYSOP", 255)));
             expectScreen(r, rows);
             EXPECT_EQ(r.status, 0);
             EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"),
                       converted({{kJurgen.name, 50}, {"SYSOP", 255}}));
           }});

  // The typed answer holds Ctrl-A: the echo shows its glyph, the line
  // naming the missing file shows ?.
  all.push_back({.name = "NotFoundTypedWithAControlByte",
                 .faults = {dosrun::kTypedAtTheConsole},
                 .input = "NO\x01"
                          "FILE\rSIMPLEX\r",
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   std::vector<std::string> rows = typedDialogue(
                       "NO\x01"
                       "FILE",
                       "SIMPLEX");
                   rows.push_back(" I couldn't find: NO?FILE" + blanks(25));
                   rows.push_back(" Run me again and get it right this time!");
                   expectScreen(r, rows);
                   EXPECT_EQ(r.status, 1);
                 }});

  all.push_back({.name = "EndOfInputTypedAtTheConsole",
                 .faults = {dosrun::kTypedAtTheConsole},
                 .input = "SUB\\SFUSERS.DAT\r\x1A\r",
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   std::vector<std::string> rows =
                       typedDialogue("SUB\\SFUSERS.DAT", "\x1A");
                   rows.pop_back();
                   rows.push_back("");
                   rows.push_back("run-time error F6501: READ(CON)");
                   expectScreen(r, rows);
                   EXPECT_EQ(r.status, 1);
                 }});

  // 131 characters and Enter fill the console's block of 132 bytes
  // without its line end.
  all.push_back({.name = "TypedLineTooLong",
                 .faults = {dosrun::kTypedAtTheConsole},
                 .input = std::string(131, 'A') + "\r",
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   std::vector<std::string> rows =
                       typedDialogue(std::string(46, 'A'), "");
                   rows.resize(6);
                   rows.push_back(std::string(80, 'A'));
                   rows.push_back(std::string(5, 'A'));
                   rows.push_back("");
                   rows.push_back("run-time error F6407: READ(CON)");
                   expectScreen(r, rows);
                   EXPECT_EQ(r.status, 1);
                 }});

  // NUL as standard input answers nothing: the end of input at the first
  // prompt, never a flush of the keyboard, which DOSBox would wait in for
  // ever.
  all.push_back({.name = "NulAsInput",
                 .faults = {dosrun::kInputIsNul},
                 .prepare = standardFiles,
                 .check =
                     [](const Outcome& r) {
                       EXPECT_EQ(r.out, kFirstPromptEnded);
                       EXPECT_EQ(r.err, report(6501, "READ", "CON"));
                       EXPECT_EQ(r.status, 1);
                       expectNothingMade(r);
                     },
                 .startOfItsOwn = true});

  // After CTTY a serial line is the console, read raw by some DOSes: the
  // program takes a byte at a time and echoes it, Backspace takes one
  // back (nothing to take back at the start of a line), and the answer
  // ends at CR or LF; an LF right after a CR belongs to that line end.
  all.push_back({.name = "SerialConsole",
                 .faults = {dosrun::kSerialConsole},
                 .input = "\bSUB\\SFUSERX\bS.DAT\r\nSIMPLEX\r",
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   std::string out = testing::typicalTranscript(
                       {.sharedTerminal = true,
                        .outputIsTerminal = true,
                        .sourceName = "SUB\\SFUSERS.DAT",
                        .targetName = "SIMPLEX\\USERLIST.BBS",
                        .dateLine = kDateLine});
                   const std::string first = "filespec: ";
                   out.insert(out.find(first) + first.size(),
                              "SUB\\SFUSERX\b \bS.DAT\r\n");
                   const std::string second = "PATHspec: ";
                   out.insert(out.find(second) + second.size(), "SIMPLEX\r\n");
                   EXPECT_EQ(r.out, out);
                   EXPECT_EQ(r.err, "");
                   EXPECT_EQ(r.status, 0);
                   EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"),
                             testing::typicalTargetFile());
                 }});
  // A device that answers bytes and never a line end, PRN under DOSBox:
  // a line's worth of the rest is dropped, then the report.
  all.push_back({.name = "EndlessLineFromADevice",
                 .faults = {dosrun::kInputIsPrn},
                 .prepare = standardFiles,
                 .check =
                     [](const Outcome& r) {
                       EXPECT_EQ(r.err, report(6407, "READ", "CON"));
                       EXPECT_EQ(r.status, 1);
                       expectNothingMade(r);
                     },
                 .startOfItsOwn = true});
  // The rules of a typed answer hold there too.
  all.push_back({.name = "SerialLineTooLong",
                 .faults = {dosrun::kSerialConsole},
                 .input = std::string(131, 'A') + "\r",
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   EXPECT_EQ(r.err, report(6407, "READ", "CON"));
                   EXPECT_EQ(r.status, 1);
                   EXPECT_NE(r.out.find(std::string(131, 'A') + "\r\n"),
                             std::string::npos)
                       << r.out;
                   EXPECT_FALSE(fs::exists(r.dir / "SIMPLEX/USERLIST.BBS"));
                 }});
  all.push_back({.name = "SerialEndOfInput",
                 .faults = {dosrun::kSerialConsole},
                 .input = "SUB\\SFUSERS.DAT\r\x1A\r",
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   EXPECT_EQ(r.err, report(6501, "READ", "CON"));
                   EXPECT_EQ(r.status, 1);
                   EXPECT_FALSE(fs::exists(r.dir / "SIMPLEX/USERLIST.BBS"));
                 }});

  return all;
}

// The user files as DOS gives them: read-only drives and files, the
// source under other names, too many files open, a read that fails.
std::vector<Case> fileCases() {
  std::vector<Case> all;

  // The source is SIMPLEX's USERLIST.BBS itself: named in other letters,
  // and named through another path to the same file, which only the
  // canonical name (60h) tells.
  all.push_back({.name = "TargetIsTheSourceInOtherLetters",
                 .input = answers("simplex\\userlist.bbs", "SIMPLEX"),
                 .prepare = sourceIsTarget,
                 .check = [](const Outcome& r) {
                   expectReportAfterDateLine(
                       r, report(6413, "OPEN", "SIMPLEX\\USERLIST.BBS"));
                   EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"),
                             encodeSfUser(kJohnSmith));
                 }});
  all.push_back(
      {.name = "TargetIsTheSourceByAnotherPath",
       .input =
           answers(".\\SIMPLEX\\USERLIST.BBS", "C:\\" + kCaseDir + "\\SIMPLEX"),
       .prepare = sourceIsTarget,
       .check = [](const Outcome& r) {
         expectReportAfterDateLine(r,
                                   report(6413, "OPEN",
                                          "C:\\" + r.dir.filename().string() +
                                              "\\SIMPLEX\\USERLIST.BBS"));
         EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"), encodeSfUser(kJohnSmith));
       }});

  all.push_back(
      {.name = "ReadOnlyDrive",
       .input = answers("SUB\\SFUSERS.DAT", "D:\\SIMPLEX"),
       .prepare = standardFiles,
       .check = [](const Outcome& r) {
         expectReportAfterDateLine(
             r, report(6421, "WRITE", "D:\\SIMPLEX\\USERLIST.BBS"));
         const fs::path driveD = r.dir.parent_path().parent_path() / "D";
         EXPECT_EQ(readFile((driveD / "SIMPLEX/USERLIST.BBS").string()),
                   encodeSfUser(kJohnSmith));
       }});

  all.push_back({.name = "TooManyOpenFiles",
                 .faults = {dosrun::kOneFreeHandle},
                 .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   expectReportAfterDateLine(
                       r, report(6417, "OPEN", "SIMPLEX\\USERLIST.BBS"));
                 }});

  // A create that DOS answers with too many open files while the program
  // has a handle free: a full root directory, no shortage of handles.
  all.push_back({.name = "CreateInAFullRootDirectory",
                 .faults = {dosrun::kRootDirectoryFull},
                 .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   expectReportAfterDateLine(
                       r, report(6418, "OPEN", "SIMPLEX\\USERLIST.BBS"));
                   expectNothingMade(r);
                 }});

  all.push_back({.name = "ReadFault",
                 .faults = {dosrun::kReadFault},
                 .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   expectReportAfterDateLine(
                       r, report(6500, "READ", "SUB\\SFUSERS.DAT"));
                   EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"), "");
                   EXPECT_TRUE(fs::exists(r.dir / "SIMPLEX/USERLIST.BBS"));
                 }});

  // DOSBox ignores the read-only attribute; the program does not. A
  // read-only target is opened for reading only, and its first write is
  // refused; a read-only source converts as any other.
  all.push_back(
      {.name = "ReadOnlyTargetWhereDosDoesNotGuardIt",
       .input = answers("SUB\\SFUSERS.DAT", "A:\\" + kCaseDir),
       .prepare = standardFiles,
       .check =
           [](const Outcome& r) {
             const std::string dir = r.dir.filename().string();
             expectReportAfterDateLine(
                 r, report(6421, "WRITE", "A:\\" + dir + "\\USERLIST.BBS"));
             EXPECT_EQ(r.file("A/" + dir + "/USERLIST.BBS"),
                       encodeSfUser(kJohnSmith));
             EXPECT_EQ(r.file("SUB/SFUSERS.DAT"), testing::typicalSourceFile());
           },
       .onImage = {{kCaseDir + "/USERLIST.BBS", encodeSfUser(kJohnSmith),
                    true}},
       .fromImage = {kCaseDir + "/USERLIST.BBS"}});
  all.push_back(
      {.name = "ReadOnlySource",
       .input = answers("A:\\" + kCaseDir + "\\SFUSERS.DAT", "SIMPLEX"),
       .prepare =
           [](const fs::path& dir) { fs::create_directories(dir / "SIMPLEX"); },
       .check =
           [](const Outcome& r) {
             EXPECT_EQ(r.err, "");
             EXPECT_EQ(r.status, 0);
             EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"),
                       testing::typicalTargetFile());
             EXPECT_EQ(
                 r.file("A/" + r.dir.filename().string() + "/SFUSERS.DAT"),
                 testing::typicalSourceFile());
           },
       .onImage = {{kCaseDir + "/SFUSERS.DAT", testing::typicalSourceFile(),
                    true}},
       .fromImage = {kCaseDir + "/SFUSERS.DAT"}});

  return all;
}

// Disk errors as a DOS meets them, made by DOSRUN.COM's INT 21h hook,
// with six users to convert: a close of the source that fails once the
// target is written, or on DOS 2 the close that forces the target to the
// disk; reads that stop short before the end, with no error
// (Fail answered on some DOSes); a critical error at the third read or
// write, whose prompt, the shell's handler that the program found, answers
// Abort, Retry or Ignore. Abort becomes Fail where DOS allows it, so the
// run ends with its report; where DOS does not, DOS ends the program as
// if all were well.
constexpr int kDiskErrorUsers = 6;

void sixUsers(const fs::path& dir) {
  standardFiles(dir);
  writeUsers(dir / "SUB/SFUSERS.DAT", numberedUsers(kDiskErrorUsers));
}

// The source as it was, the target with the first count users, and
// standard output up to the progress line of the last of them.
std::string sixUsersSource() {
  std::string source;
  for (const SfUser& user : numberedUsers(kDiskErrorUsers)) {
    source += encodeSfUser(user);
  }
  return source;
}

void expectUsersConverted(const Outcome& r, int count,
                          const std::string& after) {
  EXPECT_EQ(r.file("SUB/SFUSERS.DAT"), sixUsersSource());
  EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"), firstUsersConverted(count));
  EXPECT_TRUE(r.out.ends_with(progressOfUser(count) + after)) << r.out;
}

std::vector<Case> diskErrorCases() {
  std::vector<Case> all;
  const std::string typical = answers("SUB\\SFUSERS.DAT", "SIMPLEX");
  const std::string readFailed = report(6500, "READ", "SUB\\SFUSERS.DAT");

  all.push_back({.name = "SourcesCloseFails",
                 .faults = {dosrun::kSourceCloseFails},
                 .input = typical,
                 .prepare = sixUsers,
                 .check = [readFailed](const Outcome& r) {
                   EXPECT_EQ(r.err, readFailed);
                   EXPECT_EQ(r.status, 1);
                   expectUsersConverted(r, kDiskErrorUsers, kEnd);
                 }});
  // Before DOS 3.3 the target is forced to the disk by closing a
  // duplicate of its handle, and that close is heard.
  all.push_back({.name = "ForcingTheTargetToTheDiskFailsOnDos2",
                 .faults = {dosrun::kDuplicateCloseFailsOnDos2},
                 .input = typical,
                 .prepare = sixUsers,
                 .check = [](const Outcome& r) {
                   EXPECT_EQ(r.err,
                             report(6423, "WRITE", "SIMPLEX\\USERLIST.BBS"));
                   EXPECT_EQ(r.status, 1);
                   expectUsersConverted(r, kDiskErrorUsers, kEnd);
                 }});
  // A write that stores part of a record, as one that meets the end of
  // the disk: the part is cut off again (a write of 0 bytes there), and
  // the target holds whole records only.
  all.push_back({.name = "AWriteStoresPartOfARecord",
                 .faults = {dosrun::kWriteTakesPart},
                 .input = typical,
                 .prepare = sixUsers,
                 .check = [](const Outcome& r) {
                   EXPECT_EQ(r.err,
                             report(6422, "WRITE", "SIMPLEX\\USERLIST.BBS"));
                   EXPECT_EQ(r.status, 1);
                   expectUsersConverted(r, 2, kEnd);
                 }});
  all.push_back({.name = "ReadsEndBeforeTheSizeAtTheOpen",
                 .faults = {dosrun::kReadsEndEarly},
                 .input = typical,
                 .prepare = sixUsers,
                 .check = [readFailed](const Outcome& r) {
                   EXPECT_EQ(r.err, readFailed);
                   EXPECT_EQ(r.status, 1);
                   expectUsersConverted(r, 2, kEnd);
                 }});
  // The same inside the last record: of three users, the third read takes
  // 270 of its 315 bytes.
  all.push_back(
      {.name = "ReadsEndInsideTheLastRecord",
       .faults = {dosrun::kReadsEndEarly},
       .input = typical,
       .prepare =
           [](const fs::path& dir) {
             standardFiles(dir);
             writeUsers(dir / "SUB/SFUSERS.DAT", numberedUsers(3));
           },
       .check =
           [readFailed](const Outcome& r) {
             EXPECT_EQ(r.err, readFailed);
             EXPECT_EQ(r.status, 1);
             EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"), firstUsersConverted(2));
             EXPECT_TRUE(r.out.ends_with(progressOfUser(2) + kEnd)) << r.out;
           }});

  const struct {
    std::string call;
    char letter;
    std::string failed;
    std::string asked;          // AH, Fail not allowed
    std::string askedWithFail;  // AH, Fail allowed
  } calls[] = {
      {"Read", dosrun::kCriticalReadError, readFailed, "34", "3C"},
      {"Write", dosrun::kCriticalWriteError,
       report(6423, "WRITE", "SIMPLEX\\USERLIST.BBS"), "35", "3D"},
  };
  for (const auto& call : calls) {
    const std::string failed = call.failed;
    const std::string asked = call.asked;
    const std::string askedWithFail = call.askedWithFail;
    const auto prompted = [](const Outcome& r, const std::string& ah) {
      EXPECT_NE(
          r.file("RESULT").find("critical-error prompts: 1, AH " + ah + "\r"),
          std::string::npos)
          << r.file("RESULT");
    };
    const std::string name = "Critical" + call.call + "Error";
    all.push_back(
        {.name = name + "AbortedWhereFailIsAllowed",
         .faults = {call.letter, dosrun::kAnswerAbort, dosrun::kFailAllowed},
         .input = typical,
         .prepare = sixUsers,
         .check = [=](const Outcome& r) {
           prompted(r, askedWithFail);
           EXPECT_EQ(r.err, failed);
           EXPECT_EQ(r.status, 1);
           expectUsersConverted(r, 2, kEnd);
         }});
    all.push_back({.name = name + "AbortedWhereFailIsNot",
                   .faults = {call.letter, dosrun::kAnswerAbort},
                   .input = typical,
                   .prepare = sixUsers,
                   .check = [=](const Outcome& r) {
                     prompted(r, asked);
                     EXPECT_EQ(r.err, "");
                     EXPECT_EQ(r.status, 0);
                     expectUsersConverted(r, 2, "");
                   }});
    // DOS 3.00's prompt may offer Fail too: what it offers decides.
    all.push_back({.name = name + "AbortedWhereFailIsAllowedOnDos300",
                   .faults = {call.letter, dosrun::kAnswerAbort,
                              dosrun::kFailAllowed, dosrun::kDos300},
                   .input = typical,
                   .prepare = sixUsers,
                   .check = [=](const Outcome& r) {
                     prompted(r, askedWithFail);
                     EXPECT_EQ(r.err, failed);
                     EXPECT_EQ(r.status, 1);
                     expectUsersConverted(r, 2, kEnd);
                   }});
    all.push_back(
        {.name = name + "AbortedWhereFailIsNotOnDos300",
         .faults = {call.letter, dosrun::kAnswerAbort, dosrun::kDos300},
         .input = typical,
         .prepare = sixUsers,
         .check = [=](const Outcome& r) {
           prompted(r, asked);
           EXPECT_EQ(r.err, "");
           EXPECT_EQ(r.status, 0);
           expectUsersConverted(r, 2, "");
         }});
    for (const char* answer : {"Retried", "Ignored"}) {
      const char digit =
          answer[0] == 'R' ? dosrun::kAnswerRetry : dosrun::kAnswerIgnore;
      all.push_back({.name = name + answer,
                     .faults = {call.letter, digit, dosrun::kFailAllowed},
                     .input = typical,
                     .prepare = sixUsers,
                     .check = [=](const Outcome& r) {
                       prompted(r, askedWithFail);
                       EXPECT_EQ(r.err, "");
                       EXPECT_EQ(r.status, 0);
                       expectUsersConverted(r, kDiskErrorUsers, kEnd);
                     }});
    }
  }
  // Drive A, an image of the case's own, fills while the target is
  // written: the records before the one that did not fit stay whole.
  // DOSBox's FAT images do not cut a file at a write of 0 bytes, as DOS
  // does, so what it took of the record that filled the disk stays here
  // (AWriteStoresPartOfARecord sees the cut on drive C).
  all.push_back(
      {.name = "DiskFillsAtRecordK",
       .input = answers("SUB\\SFUSERS.DAT", "A:"),
       .prepare =
           [](const fs::path& dir) {
             writeUsers(dir / "SUB/SFUSERS.DAT",
                        numberedUsers(kRecordThatFills + 2));
           },
       .check =
           [](const Outcome& r) {
             EXPECT_EQ(r.err, report(6422, "WRITE", "A:\\USERLIST.BBS"));
             EXPECT_EQ(r.status, 1);
             EXPECT_TRUE(
                 r.out.ends_with(progressOfUser(kRecordThatFills - 1) + kEnd))
                 << r.out;
             const std::string kept = firstUsersConverted(kRecordThatFills - 1);
             const std::string target = r.file("A/USERLIST.BBS");
             ASSERT_GE(target.size(), kept.size());
             EXPECT_LT(target.size(), kept.size() + 152);
             EXPECT_EQ(target.substr(0, kept.size()), kept);
           },
       .fromImage = {"USERLIST.BBS"}});
  return all;
}

// Ctrl-C or Ctrl-Break, which DOSBox hands over as bytes: INT 23h raised
// by DOSRUN.COM's hook at a prompt or at a record's read or write, as DOS
// raises it when it takes a call. The run ends through its own end with
// ERRORLEVEL 130, its files closed, the records converted before kept
// whole, the SpitFire file as it was; the vectors are put back.
std::vector<Case> interruptCases() {
  std::vector<Case> all;
  for (const char prompt :
       {dosrun::kInterruptAtFirstPrompt, dosrun::kInterruptAtSecondPrompt}) {
    all.push_back({
        .name = prompt == dosrun::kInterruptAtFirstPrompt
                    ? "CtrlCAtTheFirstPrompt"
                    : "CtrlCAtTheSecondPrompt",
        .faults = {dosrun::kTypedAtTheConsole, prompt},
        .input = "SUB\\SFUSERS.DAT\rSIMPLEX\r",
        .prepare = sixUsers,
        .check =
            [](const Outcome& r) {
              EXPECT_EQ(r.status, 130);
              EXPECT_EQ(r.way, 0);
              EXPECT_EQ(r.file("SUB/SFUSERS.DAT"), sixUsersSource());
              EXPECT_FALSE(fs::exists(r.dir / "SIMPLEX/USERLIST.BBS"));
            },
    });
  }
  for (const char call :
       {dosrun::kInterruptAtRead, dosrun::kInterruptAtWrite}) {
    all.push_back({
        .name = call == dosrun::kInterruptAtRead ? "CtrlCAtARecordRead"
                                                 : "CtrlCAtARecordWrite",
        .faults = {call},
        .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
        .prepare = sixUsers,
        .check =
            [](const Outcome& r) {
              EXPECT_EQ(r.err, "");
              EXPECT_EQ(r.status, 130);
              EXPECT_EQ(r.way, 0);
              expectUsersConverted(r, 2, kEnd);
            },
    });
  }
  return all;
}

// The files held for the run. DOSBox runs no SHARE, so what is seen is
// that each open asks DOS for deny-write (20h) from DOS 3 on, and for
// compatibility mode (0) on DOS 2: the source read-only (access 0), the
// target read-write (2), made with 3Ch and from DOS 3 on opened again to
// be held.
std::vector<Case> heldFileCases() {
  std::vector<Case> all;
  all.push_back({.name = "FilesHeldDenyWrite",
                 .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   EXPECT_EQ(r.status, 0);
                   EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"),
                             testing::typicalTargetFile());
                   EXPECT_EQ(r.file("OPENS"), "20 22 22");
                 }});
  all.push_back({.name = "FilesInCompatibilityModeOnDos2",
                 .faults = {dosrun::kDos2},
                 .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   EXPECT_EQ(r.status, 0);
                   EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"),
                             testing::typicalTargetFile());
                   EXPECT_EQ(r.file("OPENS"), "00 02");
                 }});
  // One folder under two drive letters: the canonical names differ, and
  // only the bytes tell that the target would be the source.
  all.push_back({.name = "TargetIsTheSourceUnderAnotherDrive",
                 .input = answers("M:\\" + kCaseDir + "\\SIMPLEX\\USERLIST.BBS",
                                  "C:\\" + kCaseDir + "\\SIMPLEX"),
                 .prepare = sourceIsTarget,
                 .check = [](const Outcome& r) {
                   expectReportAfterDateLine(
                       r, report(6413, "OPEN",
                                 "C:\\" + r.dir.filename().string() +
                                     "\\SIMPLEX\\USERLIST.BBS"));
                   EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"),
                             encodeSfUser(kJohnSmith));
                 }});
  return all;
}

// DOS 2, which has no canonical names (60h).
std::vector<Case> dos2Cases() {
  std::vector<Case> all;

  // DOS 2 has no 60h: the canonical name is built from the drive and its
  // current directory, so every spelling of the source is still caught.
  all.push_back({.name = "TypicalRunOnDos2",
                 .faults = {dosrun::kDos2},
                 .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   EXPECT_EQ(r.out, kTypicalOutput);
                   EXPECT_EQ(r.err, "");
                   EXPECT_EQ(r.status, 0);
                   EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"),
                             testing::typicalTargetFile());
                 }});
  // An empty source holds no bytes to compare: only the name tells that
  // the target is the source, so each spelling is tried with one too. On
  // drive M, whose current directory is its root, a name without the
  // root's backslash names the same file as one with it.
  struct Spelling {
    std::string name, source, directory;
  };
  for (const bool empty : {false, true}) {
    for (const Spelling& spelling : std::vector<Spelling>{
             {"WithADot", ".\\SIMPLEX\\USERLIST.BBS", "SIMPLEX"},
             {"ThroughItsParent", "SIMPLEX\\..\\SIMPLEX\\USERLIST.BBS",
              "SIMPLEX"},
             {"PastEightCharacters", "SIMPLEX\\USERLISTXY.BBS", "SIMPLEX"},
             {"ByTheDrive", "C:SIMPLEX\\USERLIST.BBS", "SIMPLEX"},
             {"FromTheRoot", "SIMPLEX\\USERLIST.BBS",
              "C:\\" + kCaseDir + "\\SIMPLEX"},
             {"OnAnotherDrive", "M:\\" + kCaseDir + "\\SIMPLEX\\USERLIST.BBS",
              "M:" + kCaseDir + "\\SIMPLEX"},
         }) {
      const std::string directory = spelling.directory;
      const std::string bytes = empty ? "" : encodeSfUser(kJohnSmith);
      all.push_back({.name = (empty ? "TargetIsTheEmptySourceOnDos2"
                                    : "TargetIsTheSourceOnDos2") +
                             spelling.name,
                     .faults = {dosrun::kDos2},
                     .input = answers(spelling.source, directory),
                     .prepare =
                         [bytes](const fs::path& dir) {
                           standardFiles(dir);
                           writeFile(dir / "SIMPLEX/USERLIST.BBS", bytes);
                         },
                     .check =
                         [directory, bytes](const Outcome& r) {
                           std::string target = directory + "\\USERLIST.BBS";
                           if (const std::size_t at = target.find(kCaseDir);
                               at != std::string::npos) {
                             target.replace(at, kCaseDir.size(),
                                            r.dir.filename().string());
                           }
                           expectReportAfterDateLine(
                               r, report(6413, "OPEN", target));
                           EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"), bytes);
                         }});
    }
  }

  return all;
}

// The start and the end of the program: faults, stops, the stack, DOS
// versions, handles the parent closed, too little memory.
std::vector<Case> startAndEndCases() {
  std::vector<Case> all;

  // The clock is read after the answers: the fault comes there, the
  // end-of-run steps still write the owed line end.
  // On another stack: the fault comes while a stack not its own is in use.
  for (const char fault :
       {dosrun::kDivideFault, dosrun::kDivideFaultOnAnotherStack}) {
    all.push_back({.name = fault == dosrun::kDivideFault
                               ? "DivideFault"
                               : "DivideFaultOnAnotherStack",
                   .faults = {fault},
                   .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                   .prepare = standardFiles,
                   .check = [](const Outcome& r) {
                     EXPECT_EQ(r.out, kDialogue + kEnd);
                     EXPECT_EQ(r.err, stop("R6003", "integer divide by 0"));
                     EXPECT_EQ(r.status, 255);
                   }});
  }

  all.push_back({.name = "GuardOverwritten",
                 .faults = {dosrun::kGuardChanged},
                 .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   EXPECT_EQ(r.out, kTypicalOutput);
                   EXPECT_EQ(r.err, stop("R6001", "null pointer assignment"));
                   EXPECT_EQ(r.status, 255);
                   EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"),
                             testing::typicalTargetFile());
                 }});

  // Ended by DOS itself, as by Ctrl-C, or by Abort at the critical-error
  // prompt where DOS allows no Fail: no end-of-run steps, but INT 0 back
  // all the same.
  all.push_back({.name = "EndedByDos",
                 .faults = {dosrun::kEndedByDos},
                 .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   EXPECT_EQ(r.out, kDialogue);
                   EXPECT_EQ(r.err, "");
                   EXPECT_EQ(r.status, 3);
                 }});

  all.push_back({.name = "DosVersion1",
                 .faults = {dosrun::kDos1},
                 .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   EXPECT_EQ(r.out, "");
                   EXPECT_EQ(r.err, "");
                   EXPECT_EQ(r.status, 0);
                   EXPECT_FALSE(fs::exists(r.dir / "SIMPLEX/USERLIST.BBS"));
                 }});

  // The stack check of the run-time, in a program that recurses.
  all.push_back({.name = "StackOverflow",
                 .check =
                     [](const Outcome& r) {
                       EXPECT_EQ(r.err, stop("R6000", "stack overflow"));
                       EXPECT_EQ(r.out, "");
                       EXPECT_EQ(r.status, 255);
                     },
                 .program = "DEEP.COM"});

  // A standard handle that the parent closed gets NUL at the start: the
  // SpitFire file, opened first, cannot take its number, and nothing meant
  // for that handle is written into it.
  all.push_back({.name = "OutputHandleClosed",
                 .faults = {dosrun::kOutputClosed},
                 .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   EXPECT_EQ(r.out, "");
                   EXPECT_EQ(r.err, "");
                   EXPECT_EQ(r.status, 0);
                   EXPECT_EQ(r.file("SUB/SFUSERS.DAT"),
                             testing::typicalSourceFile());
                   EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"),
                             testing::typicalTargetFile());
                 }});
  all.push_back({.name = "ErrorHandleClosed",
                 .faults = {dosrun::kErrorClosed},
                 .input = answers("SUB\\SFUSERS.DAT", "NOWHERE"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   expectReportAfterDateLine(r, "");
                   EXPECT_EQ(r.file("SUB/SFUSERS.DAT"),
                             testing::typicalSourceFile());
                   EXPECT_FALSE(fs::exists(r.dir / "NOWHERE"));
                 }});
  all.push_back({.name = "InputHandleClosed",
                 .faults = {dosrun::kInputClosed},
                 .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   EXPECT_EQ(r.out, kFirstPromptEnded);
                   EXPECT_EQ(r.err, report(6501, "READ", "CON"));
                   EXPECT_EQ(r.status, 1);
                   expectNothingMade(r);
                 }});

  // Less free memory than the program keeps: it says how much it needs,
  // before anything is opened, and ends with 255.
  all.push_back(
      {.name = "TooLittleMemory",
       .faults = {dosrun::kLittleMemory},
       .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
       .prepare = standardFiles,
       .check = [](const Outcome& r) {
         static const std::regex form(
             "\r\nNot enough memory: QUENDIX needs ([0-9]+) KB free\r\n");
         std::smatch kilobytes;
         ASSERT_TRUE(std::regex_match(r.err, kilobytes, form)) << r.err;
         // More than the program's file, and no more than one segment.
         const auto programSize = fs::file_size(QUENDIX_COM);
         EXPECT_GT(std::stoul(kilobytes[1]) * 1024, programSize);
         EXPECT_LE(std::stoul(kilobytes[1]), 64u);
         EXPECT_EQ(r.out, "");
         EXPECT_EQ(r.status, 255);
         expectNothingMade(r);
       }});

  // The memory message counts what the user must free: the program's
  // block and its copy of the environment's. With just the KB free that it
  // names the program runs; with 1 KB less it says the same again.
  all.push_back({.name = "FreeingTheMemoryNamedIsEnough",
                 .faults = {dosrun::kMemoryNamedFreed},
                 .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   EXPECT_TRUE(r.file("NEED").starts_with(
                       "\r\nNot enough memory: QUENDIX needs "))
                       << r.file("NEED");
                   EXPECT_EQ(r.out, kTypicalOutput);
                   EXPECT_EQ(r.err, "");
                   EXPECT_EQ(r.status, 0);
                   EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"),
                             testing::typicalTargetFile());
                 }});
  all.push_back({.name = "AKilobyteLessThanNamedIsTooLittle",
                 .faults = {dosrun::kMemoryNamedLessOne},
                 .input = answers("SUB\\SFUSERS.DAT", "SIMPLEX"),
                 .prepare = standardFiles,
                 .check = [](const Outcome& r) {
                   EXPECT_TRUE(r.file("NEED").starts_with(
                       "\r\nNot enough memory: QUENDIX needs "))
                       << r.file("NEED");
                   EXPECT_EQ(r.err, r.file("NEED"));
                   EXPECT_EQ(r.out, "");
                   EXPECT_EQ(r.status, 255);
                   expectNothingMade(r);
                 }});

  // The KB named count the copy of the environment as DOS makes it: a
  // block of whole paragraphs and its header, all rounded up to a KB.
  // With environments of every size modulo 16 bytes, and of 64 sizes a
  // paragraph apart, the KB named are just enough each time, and 1 KB
  // less is too little.
  all.push_back(
      {.name = "TheMemoryNamedIsJustEnoughWithEveryEnvironment",
       .faults = {dosrun::kEveryEnvironmentSize},
       .check =
           [](const Outcome& r) {
             EXPECT_NE(r.result.find("environment sizes that failed: 0\r"),
                       std::string::npos)
                 << "each failing size, the KB named, the exit codes with "
                    "them and with 1 KB less:\n"
                 << r.file("ENVIRONS");
             EXPECT_EQ(r.status, 0);
           },
       .tail = " --version"});

  // A write through a null pointer lands in the guard at offset 0 of the
  // program's segment: the end of the run stops with R6001.
  all.push_back({.name = "NullPointerWrite",
                 .check =
                     [](const Outcome& r) {
                       EXPECT_EQ(r.err,
                                 stop("R6001", "null pointer assignment"));
                       EXPECT_EQ(r.out, "");
                       EXPECT_EQ(r.status, 255);
                     },
                 .program = "NULLPTR.COM"});
  return all;
}

// Spellings of one file that only the DOS's own rules make one.
std::vector<Case> spellingCases() {
  std::vector<Case> all;
  // Spellings of one file that the DOS's open takes alike and its
  // canonical name may not: a blank or a trailing dot in a part, a part
  // of three dots, a current directory as long as DOSBox's 47h answers.
  // (A source answer with a blank before its end is no file on DOS: a
  // shared case.) Each stops with F6413 when the target is opened, the SpitFire
  // file unchanged. kNameAsGiven answers 60h with the name as given, as a DOS
  // that keeps the blank does; kCaseMapFolds likewise with a code page
  // letter that the DOS's case map folds; kDos2 and kDeepDirectoryOnDos2
  // make the program build the canonical name itself. (DOSBox takes no name
  // with a byte from 80h on: the fixed letters of the code page are the host's
  // table test.)
  struct SameFile {
    std::string name, faults, source, directory, sourceDir;
  };
  for (const SameFile& same : std::vector<SameFile>{
           {"DotAfterTheDirectory", "", "SIMPLEX\\USERLIST.BBS", "SIMPLEX.",
            "SIMPLEX"},
           {"DotAfterTheSourceDirectory", "", "SIMPLEX.\\USERLIST.BBS",
            "SIMPLEX", "SIMPLEX"},
           {"DotAfterAnUpperDirectory", "", "T\\A\\USERLIST.BBS", "T.\\A",
            "T/A"},
           {"BlankBeforeABackslash",
            {dosrun::kNameAsGiven},
            "SIMPLEX\\USERLIST.BBS",
            "SIMPLEX \\",
            "SIMPLEX"},
           {"BlankBeforeABackslashOnDos2",
            {dosrun::kDos2},
            "SIMPLEX\\USERLIST.BBS",
            "SIMPLEX \\",
            "SIMPLEX"},
           {"BlankInsideANameOnDos2",
            {dosrun::kDos2},
            "SIMPLEX\\USERLIST.BBS",
            "SIM PLEX",
            "SIMPLEX"},
           {"ThreeDotsOnDos2",
            {dosrun::kDos2},
            "SUB\\...\\" + kCaseDir + "\\S\\USERLIST.BBS",
            "S",
            "S"},
           {"TheDosCaseMap",
            {dosrun::kCaseMapFolds},
            "SUB\\USERLIST.BBS",
            "sub.",
            "SUB"},
           {"LongCurrentDirectoryOnDos2",
            {dosrun::kDeepDirectoryOnDos2},
            ".\\SIMPLEX\\USERLIST.BBS",
            "SIMPLEX",
            "SIMPLEX"},
       }) {
    all.push_back(
        {.name = "TargetIsTheSource" + same.name,
         .faults = same.faults,
         .input = answers(same.source, same.directory),
         .prepare =
             [same](const fs::path& dir) {
               standardFiles(dir);
               writeUsers(dir / same.sourceDir / "USERLIST.BBS", {kJohnSmith});
             },
         .check =
             [same](const Outcome& r) {
               EXPECT_EQ(r.err, report(6413, "OPEN",
                                       same.directory + "\\USERLIST.BBS"));
               EXPECT_EQ(r.status, 1);
               EXPECT_EQ(r.file(same.sourceDir + "/USERLIST.BBS"),
                         encodeSfUser(kJohnSmith));
               EXPECT_EQ(r.file("SUB/SFUSERS.DAT"),
                         testing::typicalSourceFile());
             }});
  }
  return all;
}

// A serial console, as the terminals on the line send to it.
std::vector<Case> serialCases() {
  std::vector<Case> all;
  // A serial console as terminals send to it, the key script served a byte
  // at a time: one Enter ends one answer whether it comes as CR NUL
  // (telnet) or LF CR; DEL takes back a byte as Backspace does; the rest
  // of a line too long to take is read up to its end before the report,
  // and what comes after it stays for the next program.
  const auto serialRun = [](const std::string& firstEcho,
                            const std::string& secondEcho) {
    return [firstEcho, secondEcho](const Outcome& r) {
      std::string out =
          testing::typicalTranscript({.sharedTerminal = true,
                                      .outputIsTerminal = true,
                                      .sourceName = "SUB\\SFUSERS.DAT",
                                      .targetName = "SIMPLEX\\USERLIST.BBS",
                                      .dateLine = kDateLine});
      const std::string first = "filespec: ";
      out.insert(out.find(first) + first.size(), firstEcho);
      const std::string second = "PATHspec: ";
      out.insert(out.find(second) + second.size(), secondEcho);
      EXPECT_EQ(r.out, out);
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.file("SIMPLEX/USERLIST.BBS"), testing::typicalTargetFile());
      EXPECT_EQ(r.file("SUB/SFUSERS.DAT"), testing::typicalSourceFile());
      // The second line end's last byte: nothing reads past the answers.
      EXPECT_NE(r.file("RESULT").find("keys left unread: 1\r"),
                std::string::npos)
          << r.file("RESULT");
    };
  };
  all.push_back({.name = "SerialConsoleEnterAsCrNul",
                 .faults = {dosrun::kSerialConsole},
                 .input = std::string("SUB\\SFUSERS.DAT\r\0SIMPLEX\r\0", 26),
                 .prepare = standardFiles,
                 .check = serialRun("SUB\\SFUSERS.DAT\r\n", "SIMPLEX\r\n")});
  all.push_back({.name = "SerialConsoleEnterAsLfCr",
                 .faults = {dosrun::kSerialConsole},
                 .input = "SUB\\SFUSERS.DAT\n\rSIMPLEX\n\r",
                 .prepare = standardFiles,
                 .check = serialRun("SUB\\SFUSERS.DAT\r\n", "SIMPLEX\r\n")});
  all.push_back(
      {.name = "SerialConsoleDelTakesBack",
       .faults = {dosrun::kSerialConsole},
       .input = "\x7FSUB\\SFUSERX\x7FS.DAT\r\nSIMPLEX\r\n",
       .prepare = standardFiles,
       .check = serialRun("SUB\\SFUSERX\b \bS.DAT\r\n", "SIMPLEX\r\n")});
  // The line's last A and its line end are read; the rest is left: an LF
  // after a CR, and the next line. A terminal may end a line with CR LF,
  // CR or LF.
  const struct {
    std::string name, end;
    int left;
  } longLines[] = {
      {"SerialLineOf133Characters", "\r\n", 6},
      {"SerialLineOf133CharactersEndedByCr", "\r", 5},
      {"SerialLineOf133CharactersEndedByLf", "\n", 5},
  };
  for (const auto& line : longLines) {
    const std::string left =
        "keys left unread: " + std::to_string(line.left) + "\r";
    all.push_back({.name = line.name,
                   .faults = {dosrun::kSerialConsole},
                   .input = std::string(133, 'A') + line.end + "REST\r",
                   .prepare = standardFiles,
                   .check = [left](const Outcome& r) {
                     EXPECT_EQ(r.err, report(6407, "READ", "CON"));
                     EXPECT_EQ(r.status, 1);
                     // The 132 bytes taken are echoed; the rest is not.
                     EXPECT_TRUE(r.out.ends_with(std::string(132, 'A') + kEnd))
                         << r.out;
                     EXPECT_NE(r.result.find(left), std::string::npos)
                         << r.result;
                     EXPECT_FALSE(fs::exists(r.dir / "SIMPLEX/USERLIST.BBS"));
                   }});
  }
  return all;
}

// The cases that every build passes alike (support/shared_cases.h), as
// DOSRUN.COM runs them.
std::vector<Case> sharedCases() {
  std::vector<Case> all;
  for (const testing::SharedCase& c : testing::sharedCases(
           {.lineEnd = "\r\n", .slashQuestionMarkAsksForHelp = true})) {
    std::string tail;
    for (const std::string& argument : c.arguments) tail += " " + argument;
    const auto check = c.check;
    all.push_back({.name = c.name,
                   .input = c.input,
                   .prepare = c.prepare,
                   .check = [check](const Outcome& r) { check(r); },
                   .tail = tail});
  }
  return all;
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (auto group : {sharedCases, dialogueCases, serialCases, fileCases,
                     diskErrorCases, interruptCases, spellingCases,
                     heldFileCases, dos2Cases, startAndEndCases}) {
    for (Case& c : group()) all.push_back(std::move(c));
  }

  // Every run of QUENDIX.COM again with QUENDIXS.COM, whose stack check
  // keeps 512 bytes in reserve instead of 256: each must end just as it
  // does with QUENDIX.COM, so that every path tried here is seen to leave
  // 256 bytes of the 2048-byte stack to spare.
  const std::size_t withQuendix = all.size();
  for (std::size_t i = 0; i < withQuendix; ++i) {
    if (all[i].program != "QUENDIX.COM") continue;
    Case spare = all[i];
    spare.name += "WithStackToSpare";
    spare.program = "QUENDIXS.COM";
    all.push_back(spare);
  }

  return all;
}

// The name of case i's directory on drive C.
std::string caseDir(std::size_t i) {
  const std::string number = std::to_string(i + 1);
  return "C" + std::string(number.size() < 2 ? 1 : 0, '0') + number;
}

// Whether the case has a drive A of its own: it puts files there, takes
// them from there, or names the drive in its answers or command tail.
bool hasDriveA(const Case& c) {
  if (!c.onImage.empty() || !c.fromImage.empty()) return true;
  for (const std::string* text : {&c.input, &c.tail}) {
    for (std::size_t at = 0; (at = text->find(':', at)) != std::string::npos;
         ++at) {
      if (at > 0 && ((*text)[at - 1] == 'A' || (*text)[at - 1] == 'a')) {
        return true;
      }
    }
  }
  return false;
}

// The DOSBox start that runs case i: RUN for most, a start of its own
// for the others. Its log is <name>.log in the session's directory.
std::string startName(const Case& c, std::size_t i) {
  return c.startOfItsOwn ? "A" + caseDir(i) : "RUN";
}

// The command's failure, or "" when it succeeded.
std::string shell(const std::string& command) {
  const int status = std::system(command.c_str());
  if (status == 0) return "";
  return "failed (" + std::to_string(status) + "): " + command;
}

// Puts case i's directory name for kCaseDir in text.
std::string inCaseDir(std::string text, std::size_t i) {
  for (std::size_t at; (at = text.find(kCaseDir)) != std::string::npos;) {
    text.replace(at, kCaseDir.size(), caseDir(i));
  }
  return text;
}

// The files under a directory, by path, with their bytes; directories
// as "<dir>/". Only the top level where shallow.
std::map<std::string, std::string> snapshot(const fs::path& root,
                                            bool shallow) {
  std::map<std::string, std::string> files;
  std::error_code ignored;
  const auto note = [&](const fs::directory_entry& entry) {
    const std::string path = fs::relative(entry.path(), root).string();
    if (entry.is_directory()) {
      files[path + "/"] = "";
    } else {
      files[path] = readFile(entry.path().string());
    }
  };
  if (shallow) {
    for (const auto& entry : fs::directory_iterator(root, ignored)) {
      note(entry);
    }
  } else {
    for (const auto& entry : fs::recursive_directory_iterator(root, ignored)) {
      note(entry);
    }
  }
  return files;
}

// What differs between two snapshots of drive, one line each.
std::string changes(const std::string& drive,
                    const std::map<std::string, std::string>& before,
                    const std::map<std::string, std::string>& after) {
  std::string lines;
  for (const auto& [path, bytes] : after) {
    const auto was = before.find(path);
    if (was == before.end()) {
      lines += drive + path + " was made\n";
    } else if (was->second != bytes) {
      lines += drive + path + " was changed\n";
    }
  }
  for (const auto& [path, bytes] : before) {
    if (!after.contains(path)) lines += drive + path + " was removed\n";
  }
  return lines;
}

// The whole DOSBox session, in a directory of its own: one start for most
// cases, and one of its own for each case that asks for it. Each case's
// directory then holds what its run left behind, and TROUBLE if a step
// went wrong for it: that fails the case, with its name and the reason.
// SHARED lists what the cases changed on the drives they share, drive C's
// root and drive D, which fails the session's own test. DONE says that
// the session ran to its end.
class SessionRun {
 public:
  explicit SessionRun(const fs::path& root)
      : root_(root), emptyImage_(root / "A.IMG"), all_(cases()) {
    troubles_.resize(all_.size());
  }
  void run();

 private:
  fs::path dir(std::size_t i) const { return root_ / "C" / caseDir(i); }
  fs::path image(std::size_t i) const {
    return root_ / "A" / (caseDir(i) + ".IMG");
  }
  // Notes the first trouble of case i.
  void fail(std::size_t i, const std::string& trouble) {
    if (!trouble.empty() && troubles_[i].empty()) troubles_[i] = trouble;
  }
  std::string fillImage(const fs::path& image) const;
  std::string prepareImage(std::size_t i) const;
  void prepareCase(std::size_t i);
  // The batch file and the configuration of one DOSBox start, which runs
  // the cases, given by number.
  void prepareStart(const std::string& name,
                    const std::vector<std::size_t>& in);
  // That start, in a time limit.
  void start(const std::string& name, const std::vector<std::size_t>& in,
             int seconds);

  fs::path root_;
  fs::path emptyImage_;  // drive A as a case without files there finds it
  std::vector<Case> all_;
  std::vector<std::string> troubles_;
};

// Fills the free room of an image of drive A but one cluster.
std::string SessionRun::fillImage(const fs::path& image) const {
  const std::string quoted = "'" + image.string() + "'";
  const std::string freeText = (root_ / "free.txt").string();
  std::string trouble =
      shell(std::string(MDIR) + " -i " + quoted + " :: > '" + freeText + "'");
  if (!trouble.empty()) return trouble;
  std::string digits;
  const std::string listing = readFile(freeText);
  const std::size_t freeAt = listing.find("bytes free");
  if (freeAt == std::string::npos) return "mdir showed no free bytes";
  for (std::size_t i = listing.rfind('\n', freeAt) + 1; i < freeAt; ++i) {
    if (listing[i] >= '0' && listing[i] <= '9') digits += listing[i];
  }
  const long freeBytes = digits.empty() ? 0 : std::stol(digits);
  if (freeBytes < 2048) return "drive A has less than one free cluster";
  const std::string filler = (root_ / "FILLER").string();
  writeFile(filler,
            std::string(static_cast<std::size_t>(freeBytes - 2048), 'F'));
  return shell(std::string(MCOPY) + " -i " + quoted + " '" + filler +
               "' ::FILLER");
}

// Case i's drive A: 160 KB, with its files, and then one free cluster; a
// copy of the empty one where it puts no files there.
std::string SessionRun::prepareImage(std::size_t i) const {
  std::error_code failed;
  fs::create_directories(image(i).parent_path(), failed);
  if (all_[i].onImage.empty()) {
    fs::copy_file(emptyImage_, image(i), failed);
    return failed ? "its image could not be copied: " + failed.message() : "";
  }
  const std::string quoted = "'" + image(i).string() + "'";
  std::string trouble =
      shell(std::string(MKFS_FAT) + " -C " + quoted + " 160 >/dev/null");
  for (const ImageFile& file : all_[i].onImage) {
    if (!trouble.empty()) return trouble;
    const std::string path = inCaseDir(file.path, i);
    // The directories on the way, each made once.
    for (std::size_t at = path.find('/'); at != std::string::npos;
         at = path.find('/', at + 1)) {
      shell(std::string(MMD) + " -D s -i " + quoted +
            " '::" + path.substr(0, at) + "' 2>/dev/null");
    }
    const std::string bytes = (root_ / "image_file").string();
    writeFile(bytes, file.bytes);
    trouble = shell(std::string(MCOPY) + " -i " + quoted + " '" + bytes +
                    "' '::" + path + "'");
    if (trouble.empty() && file.readOnly) {
      trouble = shell(std::string(MATTRIB) + " -i " + quoted +
                      " +r '::" + path + "'");
    }
  }
  return trouble.empty() ? fillImage(image(i)) : trouble;
}

void SessionRun::prepareCase(std::size_t i) {
  const Case& one = all_[i];
  try {
    fs::create_directories(dir(i));
    if (one.prepare) one.prepare(dir(i));
    writeFile((dir(i) / (readsKeys(one) ? "KEYS" : "IN")).string(),
              inCaseDir(one.input, i));
    if (!one.tail.empty()) writeFile((dir(i) / "TAIL").string(), one.tail);
  } catch (const std::exception& e) {
    fail(i, std::string("its files could not be prepared: ") + e.what());
  }
}

void SessionRun::prepareStart(const std::string& name,
                              const std::vector<std::size_t>& in) {
  const fs::path c = root_ / "C";
  std::string batch = "@echo off\r\n";
  for (const std::size_t i : in) {
    if (!troubles_[i].empty()) continue;
    const bool driveA = hasDriveA(all_[i]);
    if (driveA) {
      batch += "imgmount a \"" + image(i).string() + "\" -t floppy\r\n";
    }
    batch += "cd \\" + caseDir(i) + "\r\nC:\\DOSRUN.COM C:\\" +
             all_[i].program + " " + all_[i].faults + "\r\n";
    if (driveA) batch += "imgmount -u a\r\n";
  }
  batch += "exit\r\n";
  writeFile((c / (name + ".BAT")).string(), batch);
  writeFile((root_ / (name + ".conf")).string(),
            "[cpu]\ncycles=fixed 200000\n[autoexec]\nmount c \"" + c.string() +
                "\"\nmount m \"" + c.string() + "\"\nmount d \"" +
                (root_ / "D").string() + "\" -t cdrom\nc:\ncd \\\n" + name +
                ".BAT\nexit\n");
}

void SessionRun::start(const std::string& name,
                       const std::vector<std::size_t>& in, int seconds) {
  // A DOSBox that hangs does not end on SIGTERM: KILL follows.
  const std::string conf = (root_ / (name + ".conf")).string();
  const std::string log = (root_ / (name + ".log")).string();
  const std::string trouble =
      shell("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 5 " +
            std::to_string(seconds) + " " + std::string(DOSBOX) + " -conf '" +
            conf + "' >'" + log + "' 2>&1");
  for (const std::size_t i : in) {
    if (!trouble.empty() && !fs::exists(dir(i) / "RESULT")) {
      fail(i, "DOSBox did not end within " + std::to_string(seconds) +
                  " s, or failed: " + trouble);
    }
  }
}

void SessionRun::run() {
  fs::remove_all(root_);
  const fs::path c = root_ / "C";
  fs::create_directories(c);
  fs::copy_file(QUENDIX_COM, c / "QUENDIX.COM");
  fs::copy_file(DOSRUN_COM, c / "DOSRUN.COM");
  fs::copy_file(DEEP_COM, c / "DEEP.COM");
  fs::copy_file(NULLPTR_COM, c / "NULLPTR.COM");
  fs::copy_file(QUENDIXS_COM, c / "QUENDIXS.COM");

  // Drive D: read-only, with a USERLIST.BBS already there.
  writeUsers(root_ / "D/SIMPLEX/USERLIST.BBS", {kJohnSmith});

  // A drive A that could not be made fails only the cases that use it.
  std::string imageTrouble = shell(std::string(MKFS_FAT) + " -C '" +
                                   emptyImage_.string() + "' 160 >/dev/null");
  if (imageTrouble.empty()) imageTrouble = fillImage(emptyImage_);
  std::vector<std::size_t> together;
  std::vector<std::size_t> alone;
  for (std::size_t i = 0; i < all_.size(); ++i) {
    if (hasDriveA(all_[i])) {
      const std::string trouble =
          imageTrouble.empty() ? prepareImage(i) : imageTrouble;
      fail(i, trouble.empty() ? "" : "drive A: " + trouble);
    }
    prepareCase(i);
    (all_[i].startOfItsOwn ? alone : together).push_back(i);
  }

  prepareStart("RUN", together);
  for (const std::size_t i : alone) prepareStart(startName(all_[i], i), {i});
  // The shared drives as the cases find them: drive C's root (each case
  // keeps to its own directory) and drive D.
  const auto rootBefore = snapshot(c, true);
  const auto driveDBefore = snapshot(root_ / "D", false);

  start("RUN", together, 120);
  for (const std::size_t i : alone) start(startName(all_[i], i), {i}, 30);

  std::string shared =
      changes("C:\\", rootBefore, snapshot(c, true)) +
      changes("D:\\", driveDBefore, snapshot(root_ / "D", false));
  writeFile((root_ / "SHARED").string(), shared);

  for (std::size_t i = 0; i < all_.size(); ++i) {
    for (const std::string& path : all_[i].fromImage) {
      const std::string from = inCaseDir(path, i);
      const fs::path to = dir(i) / "A" / from;
      std::error_code ignored;
      fs::create_directories(to.parent_path(), ignored);
      fail(i, shell(std::string(MCOPY) + " -n -i '" + image(i).string() +
                    "' '::" + from + "' '" + to.string() + "'"));
    }
    if (!troubles_[i].empty()) {
      writeFile((dir(i) / "TROUBLE").string(), troubles_[i]);
    }
  }

  // QUENDIX_KEEP_DOSBOX=DIR keeps the whole session there, to look at.
  if (const char* keep = std::getenv(kKeepVariable)) {
    fs::remove_all(keep);
    fs::copy(root_, keep, fs::copy_options::recursive);
  }
  writeFile((root_ / "DONE").string(), "");
}

// The directory that the test DosBoxSession.RunsEveryCase runs the session
// in, and that each case's test then reads: CTest runs that test first
// (tests/dos/CMakeLists.txt), and each case is an entry of its own.
constexpr const char* kSessionVariable = "QUENDIX_DOSBOX_SESSION";

// What every case of a session left behind: of the session in
// QUENDIX_DOSBOX_SESSION, or, without it, of one run now in a scratch
// directory.
class Session {
 public:
  static const Session& get() {
    static const Session session;
    return session;
  }

  const Outcome& outcome(const std::string& name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (names_[i] == name) return outcomes_[i];
    }
    static const Outcome none = [] {
      Outcome unknown;
      unknown.trouble = "no such case";
      return unknown;
    }();
    return none;
  }

  // Where the session ran; a scratch directory is gone once the tests
  // end.
  const fs::path& root() const { return root_; }
  bool scratch() const { return scratch_ != nullptr; }

 private:
  Session() {
    if (const char* session = std::getenv(kSessionVariable)) {
      root_ = session;
    } else {
      scratch_ = std::make_unique<TempDir>();
      root_ = scratch_->path();
      SessionRun(root_).run();
    }
    load();
  }

  void load();

  std::unique_ptr<TempDir> scratch_;
  fs::path root_;
  std::vector<std::string> names_;
  std::vector<Outcome> outcomes_;
};

void Session::load() {
  const bool done = fs::exists(root_ / "DONE");
  const std::vector<Case> all = cases();
  for (std::size_t i = 0; i < all.size(); ++i) {
    names_.push_back(all[i].name);
    Outcome r;
    r.dir = root_ / "C" / caseDir(i);
    if (!done) {
      r.trouble = "the DOSBox session did not run to its end in " +
                  root_.string() + ": DosBoxSession.RunsEveryCase runs it";
    }
    if (r.trouble.empty()) r.trouble = r.file("TROUBLE");
    r.result = r.file("RESULT");
    char kept[16] = {};
    r.finished = std::sscanf(r.result.c_str(), "%d %d %15s", &r.status, &r.way,
                             kept) == 3;
    r.vectorsKept = std::string(kept) == "kept";
    r.manyBytesAsked = r.result.find("several bytes") != std::string::npos;
    r.out = r.file("OUT");
    r.err = r.file("ERR");
    const std::string screen = r.file("SCREEN");
    for (std::size_t at = 0; at + 80 <= screen.size(); at += 80) {
      r.screen.push_back(screen.substr(at, 80));
    }
    r.log = root_ / (startName(all[i], i) + ".log");
    outcomes_.push_back(std::move(r));
  }
}

// Runs every case under DOSBox into QUENDIX_DOSBOX_SESSION, for the cases'
// tests to read.
TEST(DosBoxSession, RunsEveryCase) {
  const char* session = std::getenv(kSessionVariable);
  if (session == nullptr) {
    GTEST_SKIP() << "without " << kSessionVariable
                 << ", the cases run the session themselves";
  }
  SessionRun(session).run();
  EXPECT_TRUE(fs::exists(fs::path(session) / "DONE"));
}

// No case changed the drives that the cases share: drive C's root and
// drive D.
TEST(DosBoxSharedDrives, AsTheCasesFoundThem) {
  const fs::path& root = Session::get().root();
  ASSERT_TRUE(fs::exists(root / "DONE"))
      << "the DOSBox session did not run to its end in " << root.string();
  EXPECT_EQ(readFile((root / "SHARED").string()), "")
      << "a case wrote outside its own directory on drive C, or on drive D: "
         "each case keeps to its directory, and one that needs a drive of "
         "its own names drive A in its answers or Case::onImage";
}

// Bytes as C++ literals would show them, a literal for each line, the
// lines after the first indented as far as the first.
std::string quoted(const std::string& bytes, std::size_t indent) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text = "\"";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      text += "\\r";
    } else if (c == '\n') {
      text += "\\n";
      if (i + 1 < bytes.size()) text += "\"\n" + blanks(indent) + "\"";
    } else if (c == '"' || c == '\\') {
      text += std::string("\\") + c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      text += std::string("\\x") + digits[byte >> 4] + digits[byte & 0x0F];
    } else {
      text += c;
    }
  }
  return text + "\"";
}

// What a maintainer needs to see of a case that failed: where its run
// left its files, what DOSRUN.COM was asked for, what the program wrote,
// and where DOSBox's own words are.
std::string explanation(const Case& c, const Outcome& r,
                        const Session& session) {
  std::string text = "The case " + c.name + " ran in " + r.dir.string() +
                     " (drive C's " + r.dir.filename().string() + "), as\n" +
                     "  DOSRUN.COM C:\\" + c.program + " " + c.faults + "\n";
  for (const char letter : c.faults) {
    for (const dosrun::Letter& known : dosrun::kLetters) {
      if (known.letter == letter) {
        text += std::string("    ") + letter + ": " + known.words + "\n";
      }
    }
  }
  if (hasDriveA(c)) text += "  with a drive A of its own\n";
  const std::size_t indent = 10;
  text += "  ERR:    " + quoted(r.err, indent) + "\n";
  text += "  OUT:    " + quoted(r.out, indent) + "\n";
  text += "  RESULT: " + quoted(r.result, indent) + "\n";
  for (std::size_t row = 0; row < r.screen.size(); ++row) {
    const std::size_t end = r.screen[row].find_last_not_of(' ');
    if (end != std::string::npos) {
      text += "  SCREEN row " + std::to_string(row) + ": " +
              quoted(r.screen[row].substr(0, end + 1), indent) + "\n";
    }
  }
  text += "DOSBox's log: " + r.log.string() + "\n";
  if (session.scratch()) {
    text += "That session ran in a scratch directory, removed at the end; ";
  } else {
    text += "ctest runs the session again each time; ";
  }
  text += std::string(kKeepVariable) +
          "=DIR keeps a copy of the whole session in DIR.\n";
  return text;
}

class DosBox : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override {
    if (!HasFailure()) return;
    const Session& session = Session::get();
    std::cout << explanation(GetParam(), session.outcome(GetParam().name),
                             session);
  }
};

TEST_P(DosBox, Case) {
  const Outcome& r = Session::get().outcome(GetParam().name);
  ASSERT_EQ(r.trouble, "") << GetParam().name << " could not be run";
  ASSERT_TRUE(r.finished) << GetParam().name
                          << " did not finish: DOSBox ended or was stopped "
                             "before its RESULT was written";
  EXPECT_TRUE(r.vectorsKept) << "INT 0, INT 23h or INT 24h was not put back";
  EXPECT_FALSE(r.manyBytesAsked)
      << "the serial line was asked for more than one byte at a time";
  ASSERT_TRUE(GetParam().check) << GetParam().name << " has no .check";
  GetParam().check(r);
}

INSTANTIATE_TEST_SUITE_P(, DosBox, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace quendix
