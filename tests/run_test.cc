// The whole run in-process, through the test platform: the exact bytes of
// a run with a known clock, and a sweep that fails every platform call of
// a run in turn.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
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
// reason it can meet, with the console on pipes and again with standard
// output and error in a file, which holds them back. Whatever fails, the
// run ends with a report of the one form (or goes on, where the failure
// is not to be reported), the source is untouched, the target holds only
// whole converted records with at most a part of the next, and no handle
// is left open.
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
  writeFile("OUT", "");
  for (int k = 1; k <= callsOfACleanRun; ++k) {
    for (const Fault& fault : faults) {
      for (const bool intoAFile : {false, true}) {
        fs::remove("SIMPLEX/USERLIST.BBS");
        TestPlatform os;
        os.input = input;
        if (intoAFile) os.outputFile = os.errorFile = "OUT";
        os.callLimit = 4 * callsOfACleanRun;
        os.failAnyCall(k, fault);
        Call failed = Call::kRead;
        os.beforeCall = [&](Call call, int) {
          if (os.calls() == k) failed = call;
        };
        const int status = run();
        const std::string what =
            "call " + std::to_string(k) + ", reason " +
            std::to_string(static_cast<int>(fault.reason)) +
            (intoAFile ? ", into a file" : "");

        if (status == 1 && !os.errors.empty()) {
          ++reported;
          EXPECT_TRUE(std::regex_match(os.errors, reportForm))
              << what << ": " << os.errors;
          // No memory is only ever the failure to get a probe buffer.
          if (failed == Call::kAllocate) {
            EXPECT_TRUE(
                os.errors.starts_with("\r\nrun-time error F6700: OPEN("))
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
  }
  EXPECT_GT(reported, callsOfACleanRun);
}

// The second kind of fault: the world changes between two calls of a run
// (another program removes, makes or changes a file between the existence
// test and the open, between the open and the first read, between the
// last record and the close), or a standard handle or a mirror is one of
// the user files. Each case has its one outcome: the status, the report,
// the SpitFire file byte for byte, and what USERLIST.BBS holds.
TEST_F(Run, TheWorldChangingBetweenTwoCalls) {
  SfUser user{"ONE", "", "", "", 50};
  std::string source;
  std::string converted;
  for (const char* name : {"ONE", "TWO", "THREE"}) {
    user.name = name;
    source += encodeSfUser(user);
    converted += expectedSimplexRecord(name, 50, kClockDay);
  }
  const std::string fourth = encodeSfUser({"FOUR", "", "", "", 50});
  const std::string old(3 * 152, 'o');
  const std::string kGone = "(no file)";
  const std::string kSource = "SFUSERS.DAT";
  const std::string kTarget = "SIMPLEX/USERLIST.BBS";
  const std::string kTargetShown = "SIMPLEX\\USERLIST.BBS";
  // A later change: the time of the last change a second on.
  const auto touch = [](const std::string& path) {
    fs::last_write_time(path,
                        fs::last_write_time(path) + std::chrono::seconds(1));
  };
  const auto asTheSource = [&] {
    writeFile(kTarget, std::string(source.size(), 'c'));
    fs::last_write_time(kTarget, fs::last_write_time(kSource));
  };
  const auto aLinkToTheSource = [&] {
    fs::remove(kTarget);
    fs::create_hard_link(kSource, kTarget);
  };
  const auto none = [] {};

  const struct {
    const char* what;
    std::function<void()> before;  // the world as the run finds it
    Call call;                     // the change comes right before the
    int nth;                       // nth call of this kind
    std::function<void()> change;
    std::function<void(TestPlatform&)> platform;
    int status;
    std::string errors;  // the report, or the output that ends with it
    bool reportOnOutput;
    std::string sourceAfter;
    std::string targetAfter;  // kGone: none; else its first bytes
  } cases[] = {
      {"the source removed between its existence test and its open", none,
       Call::kOpenFile, 1, [&] { fs::remove(kSource); }, nullptr, 1,
       report(6416, "OPEN", kSource), false, kGone, kGone},
      {"the target made between its existence test and its creation", none,
       Call::kOpenFile, 2, [&] { writeFile(kTarget, old); }, nullptr, 1,
       report(6415, "OPEN", kTargetShown), false, source, old},
      {"the target replaced by the source's link before its open",
       [&] { writeFile(kTarget, old); }, Call::kIdentifyByName, 2,
       aLinkToTheSource, nullptr, 1, report(6413, "OPEN", kTargetShown), false,
       source, source},
      {"the same, where the source's hold refuses writers (Windows)",
       [&] { writeFile(kTarget, old); }, Call::kIdentifyByName, 2,
       aLinkToTheSource, [](TestPlatform& os) { os.shareModes = true; }, 1,
       report(6413, "OPEN", kTargetShown), false, source, source},
      {"an unreadable target with the source's size and time", asTheSource,
       Call::kCallKinds, 0, none,
       [&](TestPlatform& os) { os.writeOnlyFile = kTarget; }, 1,
       report(6413, "OPEN", kTargetShown), false, source,
       std::string(source.size(), 'c')},
      {"an unreadable target of another time",
       [&] {
         asTheSource();
         touch(kTarget);
       },
       Call::kCallKinds, 0, none,
       [&](TestPlatform& os) { os.writeOnlyFile = kTarget; }, 0, "", false,
       source, converted},
      {"standard input is the source", none, Call::kCallKinds, 0, none,
       [&](TestPlatform& os) { os.inputFile = kSource; }, 1,
       report(6413, "OPEN", kSource), false, source, kGone},
      {"standard output is the source", none, Call::kCallKinds, 0, none,
       [&](TestPlatform& os) { os.outputFile = kSource; }, 1,
       report(6413, "OPEN", kSource), false, source, kGone},
      {"standard error is the source", none, Call::kCallKinds, 0, none,
       [&](TestPlatform& os) { os.errorFile = kSource; }, 1,
       report(6413, "OPEN", kSource), true, source, kGone},
      {"standard output is the target", [&] { writeFile(kTarget, old); },
       Call::kCallKinds, 0, none,
       [&](TestPlatform& os) { os.outputFile = kTarget; }, 1,
       report(6413, "OPEN", kTargetShown), false, source, old},
      {"standard error is the target", [&] { writeFile(kTarget, old); },
       Call::kCallKinds, 0, none,
       [&](TestPlatform& os) { os.errorFile = kTarget; }, 1,
       report(6413, "OPEN", kTargetShown), true, source, old},
      // Each handle into one of the user files: the source, refused first,
      // leaves the report no handle, and nothing reaches the target either.
      {"standard output is the target, standard error the source",
       [&] { writeFile(kTarget, old); }, Call::kCallKinds, 0, none,
       [&](TestPlatform& os) {
         os.outputFile = kTarget;
         os.errorFile = kSource;
       },
       1, "", false, source, old},
      {"standard output is the source, standard error the target",
       [&] { writeFile(kTarget, old); }, Call::kCallKinds, 0, none,
       [&](TestPlatform& os) {
         os.outputFile = kSource;
         os.errorFile = kTarget;
       },
       1, "", false, source, old},
      {"the source grown between its open and its first read", none,
       Call::kExists, 2, [&] { writeFile(kSource, source + fourth); }, nullptr,
       1, report(6500, "READ", kSource), false, source + fourth, converted},
      {"the source shrunk between its open and its first read", none,
       Call::kExists, 2, [&] { fs::resize_file(kSource, 315); }, nullptr, 1,
       report(6500, "READ", kSource), false, source.substr(0, 315),
       converted.substr(0, 152)},
      {"the source written between the last record and its close", none,
       Call::kFileState, 3,
       [&] {
         writeFile(kSource, std::string(source.size(), 'w'));
         touch(kSource);
       },
       nullptr, 1, report(6500, "READ", kSource), false,
       std::string(source.size(), 'w'), converted},
      {"the source's state unknown after the last record", none,
       Call::kCallKinds, 0, none,
       [](TestPlatform& os) { os.failCall(Call::kFileState, 3); }, 1,
       report(6500, "READ", kSource), false, source, converted},
      {"the target removed between the last record and its close", none,
       Call::kSync, 1, [&] { fs::remove(kTarget); }, nullptr, 1,
       report(6423, "WRITE", kTargetShown), false, source, kGone},
  };
  for (const auto& c : cases) {
    writeFile(kSource, source);
    fs::create_directories("SIMPLEX");
    fs::remove(kTarget);
    c.before();
    TestPlatform os;
    os.input = "SFUSERS.DAT\nSIMPLEX\n";
    if (c.platform) c.platform(os);
    os.beforeCall = [&](Call call, int nth) {
      if (call == c.call && nth == c.nth) c.change();
    };
    EXPECT_EQ(run(), c.status) << c.what;
    if (c.reportOnOutput) {
      EXPECT_EQ(os.errors, "") << c.what;
      EXPECT_NE(os.output.find(c.errors), std::string::npos)
          << c.what << os.output;
    } else {
      EXPECT_EQ(os.errors, c.errors) << c.what;
    }
    // Nothing of the dialogue reaches a standard output that is a user file.
    if (!os.outputFile.empty()) {
      EXPECT_EQ(os.output, "") << c.what;
    }
    EXPECT_EQ(fs::exists(kSource) ? readFile(kSource) : kGone, c.sourceAfter)
        << c.what;
    const std::string target = fs::exists(kTarget) ? readFile(kTarget) : kGone;
    EXPECT_EQ(target.substr(0, c.targetAfter.size()), c.targetAfter) << c.what;
    EXPECT_TRUE(os.openHandles().empty()) << c.what;
  }
}

// What goes to a standard output or error that is a file on the disk, and
// not a user file, is held back until both files are checked, then
// written as it would have been, byte for byte and in order.
TEST_F(Run, OutputToAFileIsTheSameByteForByte) {
  writeFile("SFUSERS.DAT", encodeSfUser({"ONE", "", "", "", 5}));
  fs::create_directory("SIMPLEX");
  writeFile("OUT", "");
  // The longest answers, and a report, all held back at once.
  const std::string longest(28, 'S');
  writeFile(longest + ".DAT", encodeSfUser({"ONE", "", "", "", 5}));
  for (const std::string& input :
       {std::string("SFUSERS.DAT\nSIMPLEX\n"),
        std::string("SFUSERS.DAT\nNOWHERE\n"), std::string("NOSUCH\nSIMPLEX\n"),
        longest + ".DAT\n" + std::string(32, 'D') + "\n"}) {
    std::string direct;
    std::string directBoth;
    {
      fs::remove("SIMPLEX/USERLIST.BBS");
      TestPlatform os;
      os.input = input;
      run();
      direct = os.output;
      directBoth = os.both;
    }
    fs::remove("SIMPLEX/USERLIST.BBS");
    TestPlatform os;
    os.input = input;
    os.outputFile = os.errorFile = "OUT";
    int writesBeforeTheSource = -1;
    os.beforeCall = [&](Call call, int nth) {
      if (call == Call::kOpenFile && nth == 1) {
        writesBeforeTheSource = static_cast<int>(os.both.size());
      }
    };
    run();
    EXPECT_EQ(os.output, direct) << input;
    EXPECT_EQ(os.both, directBoth) << input;
    // Held back: nothing went out before the source was open and checked.
    if (writesBeforeTheSource >= 0) {
      EXPECT_EQ(writesBeforeTheSource, 0) << input;
    }
  }
}

// What was held back goes out once the target is known not to be a
// standard handle: an existing target after its open and checks, one to
// be made before it is made, so that a log on a full disk stops the run
// with no USERLIST.BBS made.
TEST_F(Run, HeldOutputGoesOutOnceTheTargetIsKnown) {
  writeFile("SFUSERS.DAT", encodeSfUser({"ONE", "", "", "", 5}));
  fs::create_directory("SIMPLEX");
  writeFile("OUT", "");
  for (const bool targetExists : {true, false}) {
    fs::remove("SIMPLEX/USERLIST.BBS");
    if (targetExists) writeFile("SIMPLEX/USERLIST.BBS", "");
    TestPlatform os;
    os.input = "SFUSERS.DAT\nSIMPLEX\n";
    os.outputFile = "OUT";
    std::size_t writtenAtTheTarget = 0;
    os.beforeCall = [&](Call call, int nth) {
      if ((call == Call::kOpenFile && nth == 2) ||
          (call == Call::kCreateFile && nth == 1)) {
        writtenAtTheTarget = os.output.size();
      }
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(writtenAtTheTarget != 0, !targetExists) << targetExists;
  }

  // The first write of a run to a file is what was held back.
  fs::remove("SIMPLEX/USERLIST.BBS");
  TestPlatform os;
  os.input = "SFUSERS.DAT\nSIMPLEX\n";
  os.outputFile = "OUT";
  os.failCall(Call::kWrite, 1, Fault{Reason::kNoSpace});
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(os.errors, report(6422, "WRITE", "CON"));
  EXPECT_FALSE(fs::exists("SIMPLEX/USERLIST.BBS"));
}

}  // namespace
}  // namespace quendix
