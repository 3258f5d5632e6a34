// One file where its names or identity cannot tell, and the files held for
// the run: the check of the bytes, the names with their directories
// resolved, a file that another program holds, a source changed since its
// open.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "files/held_files.h"
#include "files/open_record_file.h"
#include "files/record_file.h"
#include "files/same_file.h"
#include "support/filler.h"
#include "support/report.h"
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

namespace fs = std::filesystem;

// A file opened for reading as a record file, with its probe buffer.
struct OpenForReading {
  explicit OpenForReading(const std::string& path) {
    file.path = Name("FILE");
    file.handle = platform().openFile(path, Access::kReadOnly).handle;
    file.probeBuffer =
        static_cast<std::uint8_t*>(platform().allocate(kProbeBufferSize));
  }
  RecordFile file;
};

// Bytes that differ from one another at every place.
std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>(i * 7 + i / 251);
  }
  return bytes;
}

TEST(SameBytes, ComparedABlockAtATime) {
  const std::size_t block = kProbeBufferSize;
  const std::string many = pattern(3 * block + 100);
  const std::string whole = pattern(2 * block);
  const auto changedAt = [](std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return bytes;
  };
  const struct {
    const char* what;
    std::string a, b;
    bool same;
    // Reads of both files together where a difference in the first block
    // must stop the comparison there: one read of each; -1 where the
    // comparison goes further.
    int reads = -1;
  } cases[] = {
      {"same size and bytes", many, many, true},
      {"same bytes in whole blocks", whole, whole, true},
      {"one byte different at the start", many, changedAt(many, 0), false, 2},
      {"one byte different in the middle", many,
       changedAt(many, many.size() / 2), false},
      {"one byte different at the end", many, changedAt(many, many.size() - 1),
       false},
      {"one byte more", many, many + "x", false},
      {"different sizes", many, pattern(500), false},
      {"a SpitFire file and a SIMPLEX file", std::string(315 * 10, 'S'),
       std::string(152 * 20, 'T'), false, 2},
      {"both empty", "", "", false},
  };
  for (const auto& c : cases) {
    TestPlatform os;
    TempDir dir;
    writeFile(dir / "A", c.a);
    writeFile(dir / "B", c.b);
    OpenForReading a(dir / "A");
    OpenForReading b(dir / "B");
    const int before = os.calls(Call::kRead);
    EXPECT_EQ(holdSameBytes(a.file, b.file), c.same) << c.what;
    if (c.reads >= 0) {
      EXPECT_EQ(os.calls(Call::kRead) - before, c.reads) << c.what;
    }
    // Where the comparison left each handle, its position says.
    EXPECT_EQ(::lseek(static_cast<int>(a.file.handle), 0, SEEK_CUR),
              static_cast<off_t>(a.file.position))
        << c.what;
  }
}

// A read that delivers less than asked is not the end of the file.
TEST(SameBytes, ShortReadsAreNotTheEnd) {
  TestPlatform os;
  os.fileReadBlock = 100;
  TempDir dir;
  const std::string bytes = pattern(3000);
  writeFile(dir / "A", bytes);
  writeFile(dir / "B", bytes);
  OpenForReading a(dir / "A");
  OpenForReading b(dir / "B");
  EXPECT_TRUE(holdSameBytes(a.file, b.file));
  writeFile(dir / "B", bytes.substr(0, 2999) + "x");
  OpenForReading c(dir / "B");
  EXPECT_FALSE(holdSameBytes(a.file, c.file));
}

// A file that cannot be read, such as a target that only write-only
// access was granted to, is not compared, and does not stop the run.
TEST(SameBytes, AFileThatCannotBeReadIsNotCompared) {
  TestPlatform os;
  TempDir dir;
  const std::string bytes = pattern(3000);
  writeFile(dir / "A", bytes);
  writeFile(dir / "B", bytes);
  OpenForReading a(dir / "A");
  OpenForReading b(dir / "B");
  b.file.access = Access::kWriteOnly;
  EXPECT_FALSE(holdSameBytes(a.file, b.file));
  b.file.access = Access::kReadWrite;
  os.failCall(Call::kRead, 2);
  EXPECT_FALSE(holdSameBytes(a.file, b.file));
  EXPECT_EQ(os.errors, "");
}

// Each case works in its scratch directory, which it changes into: the
// names it opens are relative, and fit a 32-character field wherever the
// scratch directory lies.
class HeldForTheRun : public ::testing::Test {
 protected:
  HeldForTheRun() : previous_(fs::current_path()) {
    fs::current_path(dir.path());
  }
  ~HeldForTheRun() override { fs::current_path(previous_); }

  void SetUp() override {
    fs::create_directories("SUB");
    writeFile(sourcePath(), std::string(2 * 315, 'S'));
  }
  static std::string sourcePath() { return "SUB/USERLIST.BBS"; }

  void expectFailure(const std::function<void()>& body, int number,
                     const std::string& operation, const std::string& name) {
    EXPECT_EQ(runToExit(body), 1);
    EXPECT_EQ(os.errors, report(number, operation, name));
    os.errors.clear();
  }

  TestPlatform os;
  TempDir dir;

 private:
  fs::path previous_;
};

// Names that lead to the open file once their directories are resolved,
// however they spell it: refused before anything is opened or made,
// also where the file system would take the name for another file.
TEST_F(HeldForTheRun, TheSourceUnderAResolvedName) {
  fs::create_directory_symlink("SUB", "link");
  for (const std::string other :
       {"SUB/./userlist.bbs", "link/Userlist.Bbs", "SUB/../SUB/USERLIST.bbs"}) {
    RecordFile source;
    RecordFile target;
    openSource(source, answerField(sourcePath()), 315);
    const int opens = os.calls(Call::kOpenFile) + os.calls(Call::kCreateFile);
    expectFailure([&] { openTarget(target, answerField(other), 152, {}); },
                  6413, "OPEN", other);
    EXPECT_EQ(os.calls(Call::kOpenFile) + os.calls(Call::kCreateFile), opens)
        << other;
    closeReadRecordFile(source);
  }
  EXPECT_EQ(fs::directory_iterator("SUB")->path().filename(), "USERLIST.BBS");
}

// A file that another program holds is in use: not taken read-only
// instead, where its first write would be refused as if it were a
// read-only file.
TEST_F(HeldForTheRun, AFileHeldElsewhereIsNotTriedAgain) {
  const std::string target = "USERLIST.BBS";
  writeFile(target, std::string(152, 'o'));
  {
    RecordFile file;
    os.failCall(Call::kOpenFile, 1, Fault{Reason::kLocked});
    expectFailure([&] { openTarget(file, answerField(target), 152, {}); }, 6414,
                  "OPEN", target);
    EXPECT_EQ(os.calls(Call::kOpenFile), 1);
  }
  {
    // Held against the run once opened: closed again, and refused alike.
    RecordFile file;
    os.failCall(Call::kHold, 1, Fault{Reason::kLocked});
    expectFailure([&] { openTarget(file, answerField(target), 152, {}); }, 6414,
                  "OPEN", target);
    EXPECT_TRUE(os.openHandles().empty());
  }
  EXPECT_EQ(readFile(target), std::string(152, 'o'));
}

// The source as it was at its open, or the run fails; a state the
// platform cannot tell is the same as any.
TEST_F(HeldForTheRun, ASourceChangedSinceItsOpen) {
  {
    RecordFile source;
    openSource(source, answerField(sourcePath()), 315);
    refuseChangedSinceOpen(source);
    EXPECT_EQ(os.errors, "");
    fs::resize_file(sourcePath(), 315);
    expectFailure([&] { refuseChangedSinceOpen(source); }, 6500, "READ",
                  sourcePath());
  }
  {
    RecordFile source;
    os.failCall(Call::kFileState, 1);
    openSource(source, answerField(sourcePath()), 315);
    fs::resize_file(sourcePath(), 0);
    refuseChangedSinceOpen(source);
    EXPECT_EQ(os.errors, "");
  }
}

// Names that resolve to other files than the source open: the same last
// name in another directory, another name in the same directory, a
// directory reached through a link. Each opens, and is written.
TEST_F(HeldForTheRun, NamesThatResolveToOtherFilesOpen) {
  fs::create_directory("OTHER");
  fs::create_directory_symlink("OTHER", "elsewhere");
  for (const std::string other :
       {"OTHER/USERLIST.BBS", "SUB/USERLIST.BAK", "elsewhere/userlist.bak",
        "SUB/../OTHER/USERLIST.BBS"}) {
    writeFile("OTHER/USERLIST.BBS", std::string(152, 'T'));
    writeFile("OTHER/userlist.bak", std::string(152, 'T'));
    writeFile("SUB/USERLIST.BAK", std::string(152, 'T'));
    RecordFile source;
    RecordFile target;
    openSource(source, answerField(sourcePath()), 315);
    EXPECT_EQ(runToExit([&] {
                openTarget(target, answerField(other), 152, {});
                throw testing::ProcessExit{0};
              }),
              0)
        << other;
    EXPECT_EQ(os.errors, "") << other;
    os.errors.clear();
    closeAllRecordFiles();
  }
}

// A target that can only be written (a mirror that takes away the right
// to read it) cannot be compared by its bytes: one of the source's size
// and time of last change is not known to be another file, and is
// refused before anything is written. Another size or another time
// opens; so does a readable one, which its bytes tell apart; so does one
// whose state the platform cannot tell.
TEST_F(HeldForTheRun, AnUnreadableTargetBySizeAndTime) {
  fs::create_directory("T");
  const std::string target = "T/USERLIST.BBS";
  const std::string bytes(2 * 315, 'c');
  const struct {
    const char* what;
    std::size_t size;
    int secondsLater;
    bool readable;
    bool stateKnown;
    bool refused;
  } cases[] = {
      {"same size and time", bytes.size(), 0, false, true, true},
      {"another size", bytes.size() - 1, 0, false, true, false},
      {"another time", bytes.size(), 1, false, true, false},
      {"readable, same size and time", bytes.size(), 0, true, true, false},
      {"state unknown", bytes.size(), 0, false, false, false},
  };
  for (const auto& c : cases) {
    writeFile(target, bytes.substr(0, c.size));
    fs::last_write_time(target, fs::last_write_time(sourcePath()) +
                                    std::chrono::seconds(c.secondsLater));
    os.writeOnlyFile = c.readable ? "" : target;
    RecordFile source;
    openSource(source, answerField(sourcePath()), 315);
    // The target's state at its open.
    if (!c.stateKnown) os.failCall(Call::kFileState, 1);
    RecordFile file;
    const int status = runToExit([&] {
      openTarget(file, answerField(target), 152, {});
      EXPECT_EQ(file.access,
                c.readable ? Access::kReadWrite : Access::kWriteOnly);
      throw testing::ProcessExit{0};
    });
    os.failCall(Call::kFileState, -1);
    EXPECT_EQ(status, c.refused ? 1 : 0) << c.what;
    EXPECT_EQ(os.errors, c.refused ? report(6413, "OPEN", target) : "")
        << c.what;
    os.errors.clear();
    EXPECT_EQ(readFile(target), bytes.substr(0, c.size)) << c.what;
    closeAllRecordFiles();
  }
}

}  // namespace
}  // namespace quendix
