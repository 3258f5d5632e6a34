// The whole run in-process, through the test platform: the exact bytes of
// a run with a known clock, and a sweep that fails every platform call of
// a run in turn.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "app/run.h"
#include "examples/sf_user_builder.h"
#include "support/allocations.h"
#include "support/expected_record.h"
#include "support/report.h"
#include "support/store_faults.h"
#include "support/temp_dir.h"
#include "support/test_platform.h"
#include "support/transcript.h"

namespace quendix {
namespace {

using examples::encodeSfUser;
using examples::SfUser;
using testing::Call;
using testing::expectedSimplexRecord;
using testing::Fault;
using testing::readFile;
using testing::report;
using testing::runToExit;
using testing::TempDir;
using testing::TestPlatform;
using testing::typicalSourceFile;
using testing::typicalTargetFile;
using testing::typicalTranscript;
using testing::writeFile;

namespace fs = std::filesystem;

// Runs with the scratch directory as the working directory.
class Run : public ::testing::Test {
 protected:
  Run() : previous_(fs::current_path()) { fs::current_path(dir.path()); }
  ~Run() override { fs::current_path(previous_); }

  // The run, on the test platform that is installed.
  static int run() {
    return runToExit([] {
      startProgram();
      runConversion();
    });
  }

  TempDir dir;

 private:
  fs::path previous_;
};

// The test platform's clock: 14:05 on 21 December 1991.
constexpr std::uint16_t kClockDay = testing::packedDay(1991, 12, 21);

TEST_F(Run, TheTypicalRunByteForByte) {
  fs::create_directories("C:/SF");
  fs::create_directories("C:/SIMPLEX");
  const std::string source = typicalSourceFile();
  writeFile("C:/SF/SFUSERS.DAT", source);

  TestPlatform os;
  os.input = "C:\\SF\\SFUSERS.DAT\r\nC:\\SIMPLEX\r\n";
  os.inputIsTerminal = os.outputIsTerminal = true;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(os.output,
            typicalTranscript(
                {.sharedTerminal = true,
                 .outputIsTerminal = true,
                 .sourceName = "C:\\SF\\SFUSERS.DAT",
                 .targetName = "C:\\SIMPLEX\\USERLIST.BBS",
                 .dateLine = "Base date: 12-21-1991  Base Time: 14: 5"}));
  EXPECT_EQ(os.errors, "");
  EXPECT_EQ(readFile("C:/SIMPLEX/USERLIST.BBS"), typicalTargetFile());
  EXPECT_TRUE(os.openHandles().empty());
}

// An existing target is compared with the source at its open, which
// reads both: the records still go to the target from its first byte, and
// what lies after the last record stays.
TEST_F(Run, AnExistingTargetIsWrittenFromItsFirstByteWhateverItsOpenRead) {
  writeFile("SFUSERS.DAT", typicalSourceFile());
  const std::string records = typicalTargetFile();
  const std::string after(500, 'z');
  writeFile("USERLIST.BBS", std::string(records.size(), 'o') + after);

  TestPlatform os;
  os.input = "SFUSERS.DAT\n\n";
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(os.errors, "");
  EXPECT_EQ(readFile("USERLIST.BBS"), records + after);
}

TEST_F(Run, AShortSourceOpensBothFilesAndConvertsNothing) {
  for (const std::size_t size : {0, 300}) {
    writeFile("SFUSERS.DAT", std::string(size, 'x'));
    fs::remove("USERLIST.BBS");
    for (const bool targetExists : {false, true}) {
      if (targetExists) writeFile("USERLIST.BBS", "old contents");
      TestPlatform os;
      os.input = "SFUSERS.DAT\n\n";
      EXPECT_EQ(run(), 0);
      EXPECT_TRUE(os.output.ends_with("Base Time: 14: 5\r\n")) << os.output;
      EXPECT_EQ(readFile("USERLIST.BBS"), targetExists ? "old contents" : "");
      EXPECT_TRUE(os.openHandles().empty());
    }
  }
}

TEST_F(Run, NotFoundOpensNothing) {
  for (const std::string typed : {"", "   ", "NOSUCH.DAT"}) {
    TestPlatform os;
    os.input = typed + "\nSIMPLEX\n";
    EXPECT_EQ(run(), 1);  // nothing converted, and no report
    EXPECT_EQ(os.errors, "");
    std::string shown = typed;
    shown.resize(32, ' ');
    EXPECT_TRUE(os.output.ends_with(" I couldn't find: " + shown +
                                    "\r\n Run me again and get it right "
                                    "this time!\r\n"));
    EXPECT_FALSE(os.openedAFile());
  }
}

// Success means the records are on the disk: the target is forced there
// after the last progress line, and closed, and a failure of that is a
// failed write.
TEST_F(Run, ForcingTheTargetToTheDiskCanFailAfterEveryRecord) {
  writeFile("SFUSERS.DAT", encodeSfUser({"ONE", "", "", "", 5}) +
                               encodeSfUser({"TWO", "", "", "", 5}));
  fs::create_directory("SIMPLEX");
  for (const auto& c : testing::kStoreFaults) {
    fs::remove("SIMPLEX/USERLIST.BBS");
    TestPlatform os;
    os.input = "SFUSERS.DAT\nSIMPLEX\n";
    // The target is forced to the disk and closed before the source.
    os.failCall(c.call, 1, Fault{c.reason});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(os.errors, report(c.number, "WRITE", "SIMPLEX\\USERLIST.BBS"));
    // The report follows both progress lines; the owed line end follows it.
    EXPECT_TRUE(os.both.ends_with("1" + os.errors + "\r\n"));  // privilege 1
    EXPECT_NE(os.output.find("          2 TWO"), std::string::npos);
    EXPECT_TRUE(os.openHandles().empty());
  }
}

// The source's close comes last, and a failure there is heard: a DOS
// writes back the drive's changed buffers at any close and may meet a disk
// error then. The target is whole by then, and kept.
TEST_F(Run, TheSourcesCloseCanFail) {
  writeFile("SFUSERS.DAT", encodeSfUser({"ONE", "", "", "", 5}) +
                               encodeSfUser({"TWO", "", "", "", 5}));
  fs::create_directory("SIMPLEX");
  TestPlatform os;
  os.input = "SFUSERS.DAT\nSIMPLEX\n";
  os.failCall(Call::kClose, 2, Fault{Reason::kOther});
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(os.errors, report(6500, "READ", "SFUSERS.DAT"));
  EXPECT_EQ(readFile("SIMPLEX/USERLIST.BBS").size(), 2 * 152u);
  EXPECT_TRUE(os.openHandles().empty());
}

// After start-up the run takes no memory but the two probe buffers, and
// those through the platform: running short of memory anywhere is then the
// one failure F6700 that the sweep below covers.
TEST_F(Run, TakesNoMemoryButThroughThePlatform) {
  writeFile("SFUSERS.DAT", encodeSfUser({"ONE", "", "", "", 5}));
  fs::create_directory("SIMPLEX");
  for (const char* input : {"SFUSERS.DAT\nSIMPLEX\n", "SFUSERS.DAT\nNOWHERE\n",
                            "NOSUCH\nSIMPLEX\n"}) {
    TestPlatform os;
    os.input = input;
    const std::size_t before = testing::allocationsSoFar();
    run();
    EXPECT_EQ(testing::allocationsSoFar() - before, 0u) << input;
    EXPECT_EQ(os.calls(Call::kAllocate), input[0] == 'S' ? 2 : 0) << input;
  }
}

// Every platform call of a three-record run, failed in turn for each
// reason it can meet. Whatever fails, the run ends with a report of the
// one form (or goes on, where the failure is not to be reported), the
// source is untouched, the target holds only whole converted records with
// at most a part of the next, and no handle is left open.
TEST_F(Run, EveryFailingCallEndsTheRunCleanly) {
  SfUser user{"ONE", "", "", "", 50};
  std::string source;
  std::string expected;
  for (const char* name : {"ONE", "TWO", "THREE"}) {
    user.name = name;
    source += encodeSfUser(user);
    expected += expectedSimplexRecord(name, 50, kClockDay);
  }
  writeFile("SFUSERS.DAT", source + "partial");
  fs::create_directory("SIMPLEX");
  const std::string input = "SFUSERS.DAT\nSIMPLEX\n";

  int callsOfACleanRun;
  {
    TestPlatform os;
    os.input = input;
    ASSERT_EQ(run(), 0);
    callsOfACleanRun = os.calls();
    ASSERT_EQ(readFile("SIMPLEX/USERLIST.BBS"), expected);
  }

  const Fault faults[] = {
      {Reason::kNone, 0},  // a read of nothing: the end of input
      {Reason::kNotFound, 0},      {Reason::kAccessDenied, 0},
      {Reason::kAlreadyExists, 0}, {Reason::kTooManyOpenFiles, 0},
      {Reason::kNoMemory, 0},      {Reason::kNoSpace, 0},
      {Reason::kNoSpace, 7},  // a write that stored only a part
      {Reason::kOther, 0},
  };
  const std::regex reportForm(
      "\r\nrun-time error F[0-9]{4}: (OPEN|READ|WRITE)\\([^)]*\\)\r\n\r\n");
  int reported = 0;
  for (int k = 1; k <= callsOfACleanRun; ++k) {
    for (const Fault& fault : faults) {
      fs::remove("SIMPLEX/USERLIST.BBS");
      TestPlatform os;
      os.input = input;
      os.callLimit = 4 * callsOfACleanRun;
      os.failAnyCall(k, fault);
      Call failed = Call::kRead;
      os.beforeCall = [&](Call call, int) {
        if (os.calls() == k) failed = call;
      };
      const int status = run();
      const std::string what = "call " + std::to_string(k) + ", reason " +
                               std::to_string(static_cast<int>(fault.reason));

      if (status == 1 && !os.errors.empty()) {
        ++reported;
        EXPECT_TRUE(std::regex_match(os.errors, reportForm))
            << what << ": " << os.errors;
        // No memory is only ever the failure to get a probe buffer.
        if (failed == Call::kAllocate) {
          EXPECT_TRUE(os.errors.starts_with("\r\nrun-time error F6700: OPEN("))
              << what;
        }
        // After the report, standard output gets the owed line end at most.
        const std::string after =
            os.both.substr(os.both.find(os.errors) + os.errors.size());
        EXPECT_TRUE(after.empty() || after == "\r\n") << what;
      } else if (status == 1) {
        // A source that cannot be examined is one not found.
        EXPECT_EQ(failed, Call::kExists) << what;
        EXPECT_TRUE(
            os.output.ends_with(" Run me again and get it right "
                                "this time!\r\n"))
            << what;
      } else {
        EXPECT_EQ(status, 0) << what;
        EXPECT_EQ(os.errors, "") << what;
      }
      EXPECT_EQ(readFile("SFUSERS.DAT"), source + "partial") << what;
      const std::string target = readFile("SIMPLEX/USERLIST.BBS");
      EXPECT_EQ(target, expected.substr(0, target.size())) << what;
      EXPECT_TRUE(os.openHandles().empty()) << what;
    }
  }
  EXPECT_GT(reported, callsOfACleanRun);
}

}  // namespace
}  // namespace quendix
