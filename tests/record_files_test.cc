#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "files/failure.h"
#include "files/file_names.h"
#include "files/held_files.h"
#include "files/open_record_file.h"
#include "files/record_file.h"
#include "support/filler.h"
#include "support/report.h"
#include "support/store_faults.h"
#include "support/temp_dir.h"
#include "support/test_platform.h"

namespace quendix {
namespace {

using testing::answerField;
using testing::Call;
using testing::Fault;
using testing::readFile;
using testing::report;
using testing::runToExit;
using testing::TempDir;
using testing::TestPlatform;
using testing::writeFile;

// Each case works in a scratch directory of its own, which it changes
// into: the names it opens are relative, and fit a 32-character field
// wherever the scratch directory lies.
class RecordFiles : public ::testing::Test {
 protected:
  // The current directory is saved in the initializer, before the body changes it. The members are
  // built by then, so dir already has its path when the body asks for it.
  RecordFiles() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir.path());
  }
  // A destructor's body runs before the members are destroyed, so the process has left the scratch
  // directory by the time dir goes.
  ~RecordFiles() override { std::filesystem::current_path(previous_); }

  // Writes the test's source, SFUSERS.DAT, and returns its name.
  static std::string source(const std::string& bytes = std::string(315, 'S')) {
    // The default of 315 bytes is exactly one source record, so record 1 can be read and record 2
    // is not there.
    writeFile("SFUSERS.DAT", bytes);
    return "SFUSERS.DAT";
  }

  // Runs body, which must end the run with a failure report.
  void expectFailure(const std::function<void()>& body, int number,
                     const std::string& operation, const std::string& name) {
    // runToExit gives -1 when body returns normally, so a call that should have failed and did not
    // is caught here as well as a wrong status.
    EXPECT_EQ(runToExit(body), 1);
    EXPECT_EQ(os.errors, report(number, operation, name));
    // Emptied so that a later expectFailure in the same case compares its own report alone.
    os.errors.clear();
  }

  // Counts the platform calls, takes the armed faults and gathers the error text. The fixture is
  // built anew for each case, so no count or fault carries over.
  TestPlatform os;
  TempDir dir;
  // Receives one source record; its 315 bytes are the record size that the source is opened with.
  std::array<std::uint8_t, 315> in{};
  // One target record of 152 bytes, all zero until a case fills it to recognize its own writes.
  std::array<std::uint8_t, 152> out{};

 private:
  // The current directory belongs to the whole process, so it has to be put back or the next case
  // would start in this one's directory.
  std::filesystem::path previous_;
};

// Blanks before the name are dropped, while a blank or tab inside it belongs to it.
TEST(FileNames, PathFromNameField) {
  EXPECT_EQ(pathFromNameField(answerField("  C:\\SF\\SFUSERS.DAT")).view(),
            "C:\\SF\\SFUSERS.DAT");
  EXPECT_EQ(pathFromNameField(answerField("A B\tC")).view(), "A B\tC");
  // The length 7 is given because a string built from the literal alone would stop at the NUL. The
  // NUL ends the name, so XYZ is not part of it.
  EXPECT_EQ(pathFromNameField(answerField(std::string("ABC\0XYZ", 7))).view(),
            "ABC");
  EXPECT_EQ(pathFromNameField(answerField("")).view(), "");
}

// A device word counts in any letter case and with one extension, even an empty one as in "LINE.".
TEST(FileNames, DeviceWords) {
  for (const char* word : {"NUL", "nul.dat", "Con", "USER.X", "com1", "LPT1",
                           "prn", "AUX.TXT", "err", "LINE."}) {
    EXPECT_TRUE(isDeviceWord(word)) << word;
  }
  // A drive or directory before the word makes it a path and no device word. Only one extension is
  // set aside: "NUL.DAT.X" leaves "NUL.DAT", which is no device word.
  for (const char* path :
       {"C:NUL", "DIR\\NUL", "NULL", "CO", "COM2", ".NUL", "NUL.DAT.X",
        "LINE.a.b", "LINE1", "NUL.D\\X", "NUL.D/X", "CON.\\A.B"}) {
    EXPECT_FALSE(isDeviceWord(path)) << path;
  }
  EXPECT_EQ(withoutExtension("NUL.DAT"), "NUL");
  // Only the last name has an extension.
  EXPECT_EQ(withoutExtension("NUL.D\\X"), "NUL.D\\X");
  // The dot in the directory part stays and only ".Y" goes, because the search for the extension
  // must not pass the last separator.
  EXPECT_EQ(withoutExtension("NUL.D\\X.Y"), "NUL.D\\X");
}

// The existence test takes the name field as the open does, blanks before the name included.
TEST_F(RecordFiles, ExistenceTest) {
  const std::string path = source();
  EXPECT_TRUE(fileExists(answerField(path)));
  EXPECT_TRUE(fileExists(answerField("   " + path)));
  std::filesystem::create_directory("DIR");
  EXPECT_TRUE(fileExists(answerField("DIR")));  // a directory
  // A device word exists although the scratch directory holds no such file, with or without an
  // extension.
  EXPECT_TRUE(fileExists(answerField("nul")));
  EXPECT_TRUE(fileExists(answerField("NUL.DAT")));
  EXPECT_FALSE(fileExists(answerField("")));
  EXPECT_FALSE(fileExists(answerField("NOSUCH.DAT")));
  // Found or not, no name may leave a handle open behind its test.
  EXPECT_TRUE(os.openHandles().empty());
}

TEST_F(RecordFiles, EveryOpenRefusalGivesItsNumber) {
  const std::string path = source();
  const struct {
    Reason reason;
    int number;
  } cases[] = {
      {Reason::kNotFound, 6416},      {Reason::kAccessDenied, 6414},
      {Reason::kAlreadyExists, 6415}, {Reason::kTooManyOpenFiles, 6417},
      {Reason::kInvalid, 6412},       {Reason::kNoMemory, 6700},
      {Reason::kDevice, 6202},        {Reason::kOther, 6418}};
  for (const auto& c : cases) {
    os.failCall(Call::kOpenFile, 0, Fault{c.reason});
    RecordFile source;
    expectFailure([&] { openSource(source, answerField(path), 315); }, c.number,
                  "OPEN", path);
    RecordFile target;
    expectFailure([&] { openTarget(target, answerField(path), 315, {}); },
                  c.number, "OPEN", path);
  }
}

TEST_F(RecordFiles, OpenFallsBackToReadOnly) {
  const std::string path = source();
  os.failCall(Call::kOpenFile, 1, Fault{Reason::kAccessDenied});
  RecordFile file;
  openTarget(file, answerField(path), 315, {});
  EXPECT_EQ(file.access, Access::kReadOnly);
  EXPECT_EQ(readRecord(file, 1, in), ReadResult::kRecordRead);
  closeReadRecordFile(file);
  EXPECT_TRUE(os.openHandles().empty());
}

TEST_F(RecordFiles, NoMemoryForTheProbeBuffer) {
  const std::string path = source();
  os.failCall(Call::kAllocate, 1);
  RecordFile file;
  expectFailure([&] { openSource(file, answerField(path), 315); }, 6700, "OPEN",
                path);
}

TEST_F(RecordFiles, ReadFailure) {
  const std::string path = source();
  RecordFile file;
  openSource(file, answerField(path), 315);
  os.failCall(Call::kRead, 1, Fault{Reason::kOther});
  expectFailure([&] { readRecord(file, 1, in); }, 6500, "READ", path);
}

TEST_F(RecordFiles, WriteFailures) {
  const std::string path = "USERLIST.BBS";
  const struct {
    Fault fault;
    int number;
  } cases[] = {{{Reason::kAccessDenied, 0}, 6421},
               {{Reason::kNoSpace, 0}, 6422},
               {{Reason::kNoSpace, 100}, 6422},  // part of the record stored
               {{Reason::kOther, 40}, 6422},
               {{Reason::kOther, 0}, 6423}};
  for (const auto& c : cases) {
    RecordFile file;
    openTarget(file, answerField(path), 152, {});
    os.failCall(Call::kWrite, 1, c.fault);
    expectFailure([&] { writeRecord(file, 1, out); }, c.number, "WRITE", path);
    os.failCall(Call::kWrite, -1);
    closeReadRecordFile(file);
  }
}

// A write that took part of a record leaves the target at its last whole
// record, never shorter than it was at its open; a cut that fails leaves
// the write's report as it was.
// The test platform, whose every cut answers as told: a refused cut
// changes nothing.
class CutAnswers : public PlatformWrapper {
 public:
  CutAnswers(Platform& target, Reason answer)
      : PlatformWrapper(target), answer_(answer) {}
  Reason truncate(Handle handle, std::uint64_t size) override {
    if (answer_ != Reason::kNone) return answer_;
    return PlatformWrapper::truncate(handle, size);
  }

 private:
  Reason answer_;
};

TEST_F(RecordFiles, APartRecordIsCutOffAgain) {
  const std::string path = "USERLIST.BBS";
  const struct {
    std::size_t sizeAtOpen;  // made by the open where 0
    int record;              // written whole up to the one before
    std::size_t taken;       // of that record, before the write stopped
    Reason cut;              // what the cut answers
    std::size_t kept;
  } cases[] = {
      {0, 1, 100, Reason::kNone, 0},
      {0, 3, 151, Reason::kNone, 304},
      {0, 3, 0, Reason::kNone, 304},
      {0, 3, 100, Reason::kOther, 404},   // the cut failed: all stays
      {200, 2, 100, Reason::kNone, 200},  // the size at the open stays
      {200, 1, 100, Reason::kNone, 200},  // taken inside the old bytes
      {500, 2, 100, Reason::kNone, 500},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(path);
    if (c.sizeAtOpen > 0) writeFile(path, std::string(c.sizeAtOpen, 'o'));
    RecordFile file;
    openTarget(file, answerField(path), 152, {});
    out.fill('n');
    for (int n = 1; n < c.record; ++n) writeRecord(file, n, out);
    os.failCall(Call::kWrite, 1, Fault{Reason::kNoSpace, c.taken});
    CutAnswers cutAnswers(os, c.cut);
    Platform* const before = installPlatform(&cutAnswers);
    expectFailure([&] { writeRecord(file, c.record, out); }, 6422, "WRITE",
                  path);
    installPlatform(before);
    os.failCall(Call::kWrite, -1);
    closeWrittenRecordFile(file);
    EXPECT_EQ(std::filesystem::file_size(path), c.kept)
        << c.sizeAtOpen << " " << c.record << " " << c.taken;
    const std::size_t whole = std::size_t(c.record - 1) * 152;
    EXPECT_EQ(readFile(path).substr(0, whole), std::string(whole, 'n'));
  }
}

// At the end the written target is forced to the disk (with its directory
// entry, when the open created it) and closed; a failure of any of these
// is a failed write of the target.
TEST_F(RecordFiles, StoringTheWrittenTargetCanFail) {
  const std::string path = "USERLIST.BBS";
  for (const auto& c : testing::kStoreFaults) {
    std::filesystem::remove(path);
    RecordFile file;
    openTarget(file, answerField(path), 152, {});
    writeRecord(file, 1, out);
    os.failCall(c.call, 1, Fault{c.reason});
    expectFailure([&] { closeWrittenRecordFile(file); }, c.number, "WRITE",
                  path);
    os.failCall(c.call, -1);
    closeAllRecordFiles();
  }
  EXPECT_TRUE(os.openHandles().empty());
}

TEST_F(RecordFiles, OnlyACreatedTargetHasItsDirectorySynced) {
  const std::string path = "USERLIST.BBS";
  for (const bool exists : {false, true}) {
    const int before = os.calls(Call::kSyncDirectory);
    RecordFile file;
    openTarget(file, answerField(path), 152, {});
    writeRecord(file, 1, out);
    closeWrittenRecordFile(file);
    EXPECT_EQ(os.calls(Call::kSyncDirectory) - before, exists ? 0 : 1);
    EXPECT_EQ(readFile(path).size(), 152u);
  }
}

TEST_F(RecordFiles, AFileThatAppearsAfterTheExistenceTestIsNeverTruncated) {
  const std::string path = "USERLIST.BBS";
  os.beforeCall = [&](Call call, int nth) {
    if (call == Call::kOpenFile && nth == 1) writeFile(path, "precious");
  };
  RecordFile file;
  expectFailure([&] { openTarget(file, answerField(path), 152, {}); }, 6415,
                "OPEN", path);
  EXPECT_EQ(readFile(path), "precious");
  EXPECT_TRUE(os.openHandles().empty());
}

TEST_F(RecordFiles, RecordsAreWholeOrNotThere) {
  const std::string parts = std::string(315, 'a') + std::string(315, 'b');
  for (const std::string& bytes :
       {std::string(), std::string(314, 'x'), parts, parts + "tail"}) {
    const std::string path = source(bytes);
    RecordFile file;
    openSource(file, answerField(path), 315);
    std::int32_t n = 1;
    while (readRecord(file, n, in) == ReadResult::kRecordRead) {
      EXPECT_EQ(in[0], n == 1 ? 'a' : 'b');
      EXPECT_EQ(in[314], n == 1 ? 'a' : 'b');
      ++n;
    }
    EXPECT_EQ(n - 1, static_cast<int>(bytes.size() / 315)) << bytes.size();
    closeReadRecordFile(file);
  }
}

// A read of nothing, with no error, before the last whole record of the
// size that the file had at its open is no end but a failed read: a DOS
// may answer a sector it could not read so. Reads of 100 bytes: record 1
// takes four, the last of them 15 bytes, and record 3 reads 9 to 12.
TEST_F(RecordFiles, ReadsThatEndBeforeTheSizeAtTheOpenFail) {
  const std::string path =
      source(std::string(3 * 315, 'e') + std::string(100, 'p'));
  for (const int nothingAtRead : {1, 4, 5, 10}) {
    RecordFile file;
    openSource(file, answerField(path), 315);
    os.fileReadBlock = 100;
    os.failCall(Call::kRead, nothingAtRead, Fault{Reason::kNone});
    expectFailure(
        [&] {
          for (std::int32_t n = 1; n <= 4; ++n) readRecord(file, n, in);
        },
        6500, "READ", path);
    os.failCall(Call::kRead, -1);
    closeAllRecordFiles();
  }
  // Within the part record at the end it is the end.
  RecordFile file;
  openSource(file, answerField(path), 315);
  os.fileReadBlock = 100;
  os.failCall(Call::kRead, 13, Fault{Reason::kNone});
  std::int32_t n = 1;
  while (readRecord(file, n, in) == ReadResult::kRecordRead) ++n;
  EXPECT_EQ(n, 4);
  closeReadRecordFile(file);

  // Where the last whole record ends the size at the open, an end inside
  // it fails all the same: at its start, after its first read, before its
  // last 15 bytes.
  const std::string whole = source(std::string(3 * 315, 'w'));
  for (const int nothingAtRead : {9, 10, 12}) {
    RecordFile last;
    openSource(last, answerField(whole), 315);
    os.fileReadBlock = 100;
    os.failCall(Call::kRead, nothingAtRead, Fault{Reason::kNone});
    expectFailure(
        [&] {
          for (std::int32_t r = 1; r <= 3; ++r) readRecord(last, r, in);
        },
        6500, "READ", whole);
    os.failCall(Call::kRead, -1);
    closeAllRecordFiles();
  }
}

TEST_F(RecordFiles, ShortReadsAreNotTheEnd) {
  const std::string path = source(std::string(315, 'r'));
  RecordFile file;
  openSource(file, answerField(path), 315);
  os.fileReadBlock = 100;
  EXPECT_EQ(readRecord(file, 1, in), ReadResult::kRecordRead);
  EXPECT_EQ(readRecord(file, 2, in), ReadResult::kNoFurtherRecord);
  // Going back repositions the handle.
  EXPECT_EQ(readRecord(file, 1, in), ReadResult::kRecordRead);
  EXPECT_EQ(in[314], 'r');
  closeReadRecordFile(file);
}

// Records taken in turn follow one another in the file: the handle is
// where the next one starts, and is never moved there. A lost track of
// where it stands costs a move for every record.
TEST_F(RecordFiles, RecordsInTurnNeedNoMove) {
  const std::string path = source(std::string(3 * 315, 's'));
  RecordFile sourceFile;
  RecordFile targetFile;
  openSource(sourceFile, answerField(path), 315);
  openTarget(targetFile, answerField("USERLIST.BBS"), 152, {});
  for (std::int32_t n = 1; n <= 3; ++n) {
    EXPECT_EQ(readRecord(sourceFile, n, in), ReadResult::kRecordRead);
    writeRecord(targetFile, n, out);
  }
  EXPECT_EQ(readRecord(sourceFile, 4, in), ReadResult::kNoFurtherRecord);
  EXPECT_EQ(os.calls(Call::kSeek), 0);
  closeReadRecordFile(sourceFile);
  closeWrittenRecordFile(targetFile);
  EXPECT_EQ(readFile("USERLIST.BBS").size(), 3 * 152u);
}

TEST_F(RecordFiles, ExistingTargetIsWrittenInPlaceAndNeverShortened) {
  const std::string path = "USERLIST.BBS";
  const std::string old = std::string(3 * 152 + 10, 'o');
  writeFile(path, old);
  RecordFile file;
  openTarget(file, answerField(path), 152, {});
  out.fill('n');
  writeRecord(file, 1, out);
  writeRecord(file, 2, out);
  closeWrittenRecordFile(file);
  EXPECT_EQ(readFile(path), std::string(304, 'n') + old.substr(304));

  writeFile(path, std::string(100, 'o'));
  openTarget(file, answerField(path), 152, {});
  for (int n = 1; n <= 3; ++n) writeRecord(file, n, out);
  closeWrittenRecordFile(file);
  EXPECT_EQ(readFile(path), std::string(3 * 152, 'n'));
}

TEST_F(RecordFiles, ReadOnlyFiles) {
  const std::string target = "USERLIST.BBS";
  writeFile(target, std::string(152, 'o'));
  ::chmod(target.c_str(), 0444);
  RecordFile file;
  openTarget(file, answerField(target), 152, {});
  EXPECT_EQ(file.access, Access::kReadOnly);
  expectFailure([&] { writeRecord(file, 1, out); }, 6421, "WRITE", target);
  EXPECT_EQ(readFile(target), std::string(152, 'o'));

  const std::string path = source();
  ::chmod(path.c_str(), 0444);
  RecordFile sourceFile;
  openSource(sourceFile, answerField(path), 315);
  EXPECT_EQ(readRecord(sourceFile, 1, in), ReadResult::kRecordRead);
}

TEST_F(RecordFiles, MissingDirectoryCreatesNothing) {
  const std::string path = "NOWHERE\\USERLIST.BBS";
  RecordFile file;
  expectFailure([&] { openTarget(file, answerField(path), 152, {}); }, 6416,
                "OPEN", path);
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(RecordFiles, BackslashSeparatesDirectories) {
  std::filesystem::create_directory("SIMPLEX");
  const std::string path = "SIMPLEX\\USERLIST.BBS";
  RecordFile file;
  openTarget(file, answerField(path), 152, {});
  closeReadRecordFile(file);
  EXPECT_TRUE(std::filesystem::exists("SIMPLEX/USERLIST.BBS"));
}

TEST_F(RecordFiles, DevicesAreRefusedWithoutBeingRead) {
  for (const char* word : {"NUL", "NUL.DAT", "nul"}) {
    RecordFile source;
    expectFailure([&] { openSource(source, answerField(word), 315); }, 6202,
                  "OPEN", std::string(word).substr(0, 3));
    RecordFile target;
    expectFailure([&] { openTarget(target, answerField(word), 152, {}); }, 6202,
                  "OPEN", std::string(word).substr(0, 3));
  }
  // Refused before any file is looked at or any memory taken.
  EXPECT_FALSE(os.lookedAtAFile());
  EXPECT_EQ(os.calls(Call::kAllocate), 0);

  const std::string fifo = "FIFO";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  for (const std::string& path : {std::string("/dev/zero"), fifo}) {
    RecordFile source;
    EXPECT_TRUE(fileExists(answerField(path)));
    expectFailure([&] { openSource(source, answerField(path), 315); }, 6202,
                  "OPEN", path);
    RecordFile target;
    expectFailure([&] { openTarget(target, answerField(path), 152, {}); }, 6202,
                  "OPEN", path);
  }
  EXPECT_TRUE(os.openHandles().empty());
}

TEST_F(RecordFiles, ADeviceEndsTheOpenAtTheFirstTry) {
  const std::string path = source();
  os.failCall(Call::kOpenFile, 0, Fault{Reason::kDevice});
  RecordFile file;
  expectFailure([&] { openTarget(file, answerField(path), 315, {}); }, 6202,
                "OPEN", path);
  EXPECT_EQ(os.calls(Call::kOpenFile), 1);
}

// Record numbers are 32-bit: a whole record after record 2,147,483,647
// cannot be numbered, and the run stops rather than wrap. The file is
// sparse, so it takes no room on the disk.
TEST_F(RecordFiles, NoRecordBeyondTheLastRecordNumber) {
  const std::string path = source("");
  for (const std::int64_t records :
       {std::int64_t{kLastRecordNumber}, std::int64_t{kLastRecordNumber} + 1}) {
    if (::truncate(path.c_str(), records * 315) != 0) {
      GTEST_SKIP() << "the scratch file system takes no file of "
                   << records * 315 << " bytes";
    }
    RecordFile file;
    openSource(file, answerField(path), 315);
    EXPECT_EQ(readRecord(file, kLastRecordNumber, in), ReadResult::kRecordRead);
    if (records == kLastRecordNumber) {
      refuseRecordBeyondNumbering(file);  // nothing there: no stop
    } else {
      expectFailure([&] { refuseRecordBeyondNumbering(file); }, 6500, "READ",
                    path);
    }
    closeAllRecordFiles();
  }
}

TEST_F(RecordFiles, DirectoryIsAccessDenied) {
  const std::string path = "DIR";
  std::filesystem::create_directory(path);
  RecordFile file;
  expectFailure([&] { openSource(file, answerField(path), 315); }, 6414, "OPEN",
                path);
  EXPECT_TRUE(os.openHandles().empty());
}

TEST_F(RecordFiles, TheSourceCannotBeOpenedAgainAsTheTarget) {
  const std::string path = source();
  const std::string original = readFile(path);
  std::filesystem::create_symlink(path, "LINK.DAT");
  std::filesystem::create_hard_link(path, "HARD.DAT");

  for (const std::string other : {"sfusers.dat", "./SFUSERS.DAT",
                                  ".\\SFUSERS.DAT", "LINK.DAT", "HARD.DAT"}) {
    RecordFile sourceFile;
    RecordFile targetFile;
    openSource(sourceFile, answerField(path), 315);
    expectFailure([&] { openTarget(targetFile, answerField(other), 152, {}); },
                  6413, "OPEN", other);
    closeReadRecordFile(sourceFile);
    EXPECT_EQ(readFile(path), original) << other;
  }
  EXPECT_TRUE(os.openHandles().empty());
}

TEST_F(RecordFiles, EndOfRunClosesWhatIsOpen) {
  const std::string path = source();
  RecordFile sourceFile;
  RecordFile targetFile;
  openSource(sourceFile, answerField(path), 315);
  openTarget(targetFile, answerField("USERLIST.BBS"), 152, {});
  EXPECT_EQ(os.openHandles().size(), 2u);
  closeAllRecordFiles();
  EXPECT_TRUE(os.openHandles().empty());
  EXPECT_TRUE(std::filesystem::exists("USERLIST.BBS"));
}

// A platform that cannot tell a file's identity must not make two
// different files one.
TEST_F(RecordFiles, UnknownIdentitiesAreNeverTheSame) {
  const std::string path = source();
  os.failCall(Call::kIdentify, 0);
  RecordFile sourceFile;
  RecordFile targetFile;
  openSource(sourceFile, answerField(path), 315);
  openTarget(targetFile, answerField("USERLIST.BBS"), 152, {});
  EXPECT_EQ(os.errors, "");
  // Each file's open asked its identity at least.
  EXPECT_GE(os.calls(Call::kIdentify), 2);
}

// The name the program appends is found as DOS would find it, whatever its
// letter case in the directory; the directory is taken as typed.
TEST_F(RecordFiles, TheAppendedNameIsFoundInAnyLetterCase) {
  std::filesystem::create_directory("BOARD");
  const std::string built = "BOARD\\USERLIST.BBS";
  const std::string old(2 * 152, 'o');
  writeFile("BOARD/userlist.bbs", old);
  {
    RecordFile target;
    openTarget(target, answerField(built), 152, "USERLIST.BBS");
    out.fill('n');
    writeRecord(target, 1, out);
    closeWrittenRecordFile(target);
  }
  EXPECT_EQ(readFile("BOARD/userlist.bbs"),
            std::string(152, 'n') + std::string(152, 'o'));
  EXPECT_FALSE(std::filesystem::exists("BOARD/USERLIST.BBS"));

  // Two files DOS would take for one: neither is chosen, none is made.
  writeFile("BOARD/UserList.BBS", old);
  RecordFile twice;
  expectFailure(
      [&] { openTarget(twice, answerField(built), 152, "USERLIST.BBS"); }, 6415,
      "OPEN", built);
  EXPECT_EQ(readFile("BOARD/UserList.BBS"), old);
  EXPECT_FALSE(std::filesystem::exists("BOARD/USERLIST.BBS"));

  // The directory as typed: another letter case names no directory here.
  std::filesystem::create_directory("BOARD/simplex");
  const std::string elsewhere = "BOARD\\SIMPLEX\\USERLIST.BBS";
  RecordFile missing;
  expectFailure(
      [&] { openTarget(missing, answerField(elsewhere), 152, "USERLIST.BBS"); },
      6416, "OPEN", elsewhere);
  EXPECT_TRUE(os.openHandles().empty());
}

}  // namespace
}  // namespace quendix
