// The built quendix with its two files touched by others while it runs,
// as on a live board: other programs that hold them, a second run, a
// program that changes the source or replaces the target halfway, a file
// system that gives one file several names, standard output redirected
// into a user file. The same cases run against the Windows build under
// wine where wine can make them; those that need POSIX, root or FUSE run
// natively only, and skip with the reason where the machine does not let
// them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "examples/sf_user_builder.h"
#include "support/as_nobody.h"
#include "support/report.h"
#include "support/spawn.h"
#include "support/temp_dir.h"
#include "support/transcript.h"

namespace quendix {
namespace {

using examples::encodeSfUser;
using examples::SfUser;
using testing::kUnderWine;
using testing::makeSimplexUnreadableToNobody;
using testing::nobodyRefused;
using testing::readFile;
using testing::report;
using testing::RunOptions;
using testing::runQuendix;
using testing::RunResult;
using testing::TempDir;
using testing::writeFile;

namespace fs = std::filesystem;

const std::string kAnswers = "SUB\\SFUSERS.DAT\r\nSIMPLEX\r\n";
const std::string kTarget = "SIMPLEX\\USERLIST.BBS";
const std::string kSource = "SUB\\SFUSERS.DAT";

constexpr auto kDeadline = std::chrono::seconds(60);

// A SpitFire file of count users, each named by its number.
std::string usersFile(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) {
    bytes += encodeSfUser(SfUser{"USER " + std::to_string(i), "", "", "", 20});
  }
  return bytes;
}

// The progress line's start for record n, its number right-justified.
std::string progressOf(int n) {
  const std::string number = std::to_string(n);
  return std::string(11 - number.size(), ' ') + number + " USER ";
}

// A run that the test can stop and start again: its standard output goes
// to a small pipe that the test reads only when asked, so the run waits,
// holding its files, in the write of a progress line once the test stops
// reading. Where leaveRoom is given, the pipe is filled before the run
// starts but for that many bytes, so that the run waits in the write that
// would pass them.
class RunUnderWay {
 public:
  static constexpr std::size_t kNoFill = static_cast<std::size_t>(-1);

  RunUnderWay(const std::string& directory, const std::string& input,
              std::size_t leaveRoom = kNoFill)
      : directory_(directory), input_(input), leaveRoom_(leaveRoom) {
    start();
  }

  ~RunUnderWay() {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      finish();
    }
  }
  RunUnderWay(const RunUnderWay&) = delete;
  RunUnderWay& operator=(const RunUnderWay&) = delete;

  // Reads standard output until it shows text; false if the run ended or
  // the time ran out first. A run that wine failed to start is started
  // again first, as runQuendix does.
  bool waitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (output_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (!readSome(out_) && !startedAgainAfterWineFailed()) return false;
    }
    return true;
  }

  // Waits, reading nothing, until the run has filled standard output's
  // pipe; false if the time ran out first.
  bool waitUntilOutputIsFull() const {
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    for (int queued = 0; queued < room_;) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (::ioctl(out_, FIONREAD, &queued) != 0) return false;
    }
    return true;
  }

  // Reads everything to the end of the run, and its exit status.
  RunResult finish() {
    if (child_ < 0) return finished_;
    while (readSome(out_)) {
    }
    std::string errors;
    char buffer[4096];
    for (ssize_t n; (n = ::read(err_, buffer, sizeof buffer)) > 0;) {
      errors.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    ::close(out_);
    ::close(err_);
    finished_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    finished_.output = output_;
    finished_.errors = errors;
    return finished_;
  }

 private:
  // The run, its standard output on a small pipe (filled but for
  // leaveRoom_ bytes where that is given), its input written and closed.
  void start() {
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
        ::pipe2(err, O_CLOEXEC) != 0) {
      throw std::runtime_error("pipe");
    }
    room_ = ::fcntl(out[1], F_SETPIPE_SZ, 4096);
    output_.clear();
    filled_ = 0;
    if (leaveRoom_ != kNoFill) {
      if (room_ <= static_cast<int>(leaveRoom_)) {
        throw std::runtime_error("the pipe has no room for the filler");
      }
      const std::string filler(static_cast<std::size_t>(room_) - leaveRoom_,
                               '.');
      if (::write(out[1], filler.data(), filler.size()) !=
          static_cast<ssize_t>(filler.size())) {
        throw std::runtime_error("write");
      }
      filled_ = filler.size();
    }
    const RunOptions plainRun;
    const std::vector<char*> command = testing::quendixCommandLine(plainRun);
    child_ = ::fork();
    if (child_ == 0) {
      if (::chdir(directory_.c_str()) != 0) ::_exit(126);
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      testing::execQuendix(command);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    if (::write(in[1], input_.data(), input_.size()) < 0) {
      throw std::runtime_error("write");
    }
    ::close(in[1]);
    out_ = out[0];
    err_ = err[0];
  }

  // Where the run has ended with nothing but the filler written, and wine
  // failed to start it (testing::wineFailedToStart), it is started again,
  // at most kWineStartsAgain times; true if it was.
  bool startedAgainAfterWineFailed() {
    if (!testing::kUnderWine || startsAgain_ == testing::kWineStartsAgain ||
        output_.size() != filled_) {
      return false;
    }
    RunResult ended = finish();
    ended.output.erase(0, filled_);
    if (!testing::wineFailedToStart(ended)) return false;
    ++startsAgain_;
    start();
    return true;
  }

  bool readSome(int fd) {
    struct pollfd p = {fd, POLLIN, 0};
    if (::poll(&p, 1, 1000) <= 0) return true;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  const std::string directory_, input_;
  const std::size_t leaveRoom_;
  pid_t child_ = -1;
  int out_ = -1, err_ = -1;
  int room_ = 0;            // standard output's pipe
  std::size_t filled_ = 0;  // bytes of filler put in it
  int startsAgain_ = 0;
  std::string output_;
  RunResult finished_;
};

class HeldFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.path() / "SUB");
    fs::create_directories(dir.path() / "SIMPLEX");
    writeFile(sourcePath(), testing::typicalSourceFile());
  }

  std::string sourcePath() const { return dir / "SUB/SFUSERS.DAT"; }
  std::string targetPath() const { return dir / "SIMPLEX/USERLIST.BBS"; }

  RunResult run(const std::string& input = kAnswers) const {
    RunOptions o;
    o.input = input;
    o.directory = dir.path().string();
    return runQuendix(o);
  }

  TempDir dir;
};

// The cases that need POSIX; the run under wine does not register them.
class PosixHeldFiles : public HeldFiles {
 protected:
  void SetUp() override {
    if (kUnderWine) GTEST_SKIP() << "needs POSIX";
    HeldFiles::SetUp();
  }
};

// Two runs into one USERLIST.BBS: the one that comes second is refused at
// the open, whether the file was there before or the first run made it,
// and the file holds the first run's records alone.
TEST_F(HeldFiles, ASecondRunIntoTheSameFileIsRefused) {
  const std::string many = usersFile(3000);
  for (const bool existed : {true, false}) {
    fs::remove(targetPath());
    if (existed) writeFile(targetPath(), std::string(5 * 152, 'o'));
    writeFile(sourcePath(), many);
    writeFile(dir / "SUB/OTHER.DAT", testing::typicalSourceFile());
    RunUnderWay first(dir.path().string(), kAnswers);
    ASSERT_TRUE(first.waitFor(progressOf(10))) << existed;

    const RunResult second = run("SUB\\OTHER.DAT\r\nSIMPLEX\r\n");
    EXPECT_EQ(second.status, 1) << existed;
    EXPECT_EQ(second.errors, report(6414, "OPEN", kTarget)) << existed;

    const RunResult r = first.finish();
    EXPECT_EQ(r.status, 0) << existed << r.errors;
    const std::string target = readFile(targetPath());
    ASSERT_EQ(target.size(), 3000u * 152) << existed;
    EXPECT_EQ(target.substr(2999 * 152, 8), "USER 300") << existed;
  }
}

// Another program truncates, extends or writes the source while the run
// reads it: the run ends with F6500, and the records written stay.
TEST_F(HeldFiles, ASourceChangedDuringTheRunFails) {
  const int count = 3000;
  const struct {
    const char* what;
    std::function<void(const std::string&)> change;
    int converted;
  } cases[] = {
      {"truncated to half",
       [](const std::string& path) { fs::resize_file(path, 1500 * 315); },
       1500},
      {"extended",
       [](const std::string& path) {
         const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
         const std::string more = usersFile(2);
         EXPECT_EQ(::write(fd, more.data(), more.size()),
                   static_cast<ssize_t>(more.size()));
         ::close(fd);
       },
       count + 2},
      {"written in place",
       [](const std::string& path) {
         std::this_thread::sleep_for(std::chrono::milliseconds(20));
         const int fd = ::open(path.c_str(), O_WRONLY);
         const std::string other = encodeSfUser(testing::kSysop);
         EXPECT_EQ(::pwrite(fd, other.data(), other.size(), 2500 * 315),
                   static_cast<ssize_t>(other.size()));
         ::close(fd);
       },
       count},
  };
  for (const auto& c : cases) {
    fs::remove(targetPath());
    writeFile(sourcePath(), usersFile(count));
    RunUnderWay running(dir.path().string(), kAnswers);
    ASSERT_TRUE(running.waitFor(progressOf(10))) << c.what;
    c.change(sourcePath());
    const RunResult r = running.finish();
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.errors, report(6500, "READ", kSource)) << c.what;
    EXPECT_EQ(fs::file_size(targetPath()),
              static_cast<std::uintmax_t>(c.converted) * 152)
        << c.what;
  }
}

// Another program removes the target, or puts another file in its place,
// while the run writes it: the records are not where the board will look,
// and the run ends with F6423.
TEST_F(HeldFiles, ATargetReplacedOrRemovedDuringTheRunFails) {
  const std::string other(7 * 152, 'x');
  const struct {
    const char* what;
    std::function<void(const TempDir&)> change;
    bool replaced;
  } cases[] = {
      {"removed",
       [](const TempDir& d) { fs::remove(d / "SIMPLEX/USERLIST.BBS"); }, false},
      {"removed with its directory",
       [](const TempDir& d) {
         fs::remove(d / "SIMPLEX/USERLIST.BBS");
         fs::remove(d / "SIMPLEX");
       },
       false},
      {"another file renamed over it",
       [&other](const TempDir& d) {
         writeFile(d / "SIMPLEX/NEW.BBS", other);
         fs::rename(d / "SIMPLEX/NEW.BBS", d / "SIMPLEX/USERLIST.BBS");
       },
       true},
  };
  for (const auto& c : cases) {
    fs::create_directories(dir.path() / "SIMPLEX");
    fs::remove(targetPath());
    writeFile(sourcePath(), usersFile(3000));
    RunUnderWay running(dir.path().string(), kAnswers);
    ASSERT_TRUE(running.waitFor(progressOf(10))) << c.what;
    c.change(dir);
    const RunResult r = running.finish();
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.errors, report(6423, "WRITE", kTarget)) << c.what;
    if (c.replaced) {
      EXPECT_EQ(readFile(targetPath()), other) << c.what;
    } else {
      EXPECT_FALSE(fs::exists(targetPath())) << c.what;
    }
  }
}

// Standard output or standard error appended to a user file (">>",
// "2>>"), as a shell opens it: on Windows through a program that opens it
// as Command Prompt does. What the run wrote to the other handle, and its
// exit status.
RunResult runWithAppendedInto(const TempDir& dir, int handle,
                              const std::string& name) {
#ifdef QUENDIX_WINE
  RunOptions o;
  o.input = kAnswers;
  o.directory = dir.path().string();
  o.runWith = {handle == 1 ? "output" : "error", name};
  RunResult r = runQuendix(o);
  if (handle == 2) std::swap(r.errors, r.output);
  return r;
#else
  std::string path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  writeFile(dir / "ANSWERS", kAnswers);
  const std::string redirections =
      handle == 1 ? " >> " + path + " 2> OTHER" : " 2>> " + path + " > OTHER";
  const int status =
      std::system(("cd '" + dir.path().string() +
                   "' && '" QUENDIX_BINARY "' < ANSWERS" + redirections)
                      .c_str());
  RunResult r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.errors = readFile(dir / "OTHER");
  return r;
#endif
}

// Neither user file grows: nothing of the dialogue or of the report
// reaches the file, the source is as it was byte for byte, and a source
// is refused before the target is made. The report goes to the other
// handle (for ">>" standard error; for "2>>" standard output, after the
// dialogue).
TEST_F(HeldFiles, OutputAppendedToAUserFileIsRefused) {
  const std::string source = readFile(sourcePath());
  const std::string old(3 * 152, 'o');
  const struct {
    int handle;
    std::string name;
    bool targetThere;
  } cases[] = {
      {1, kSource, false}, {1, kTarget, false}, {1, kTarget, true},
      {2, kSource, false}, {2, kTarget, false}, {2, kTarget, true},
  };
  for (const auto& c : cases) {
    const std::string what = (c.handle == 1 ? ">>" : "2>>") + c.name +
                             (c.targetThere ? " (old)" : "");
    fs::remove(targetPath());
    if (c.targetThere) writeFile(targetPath(), old);
    const RunResult r = runWithAppendedInto(dir, c.handle, c.name);
    EXPECT_EQ(r.status, 1) << what;
    const std::string expected = report(6413, "OPEN", c.name);
    if (c.handle == 1) {
      EXPECT_EQ(r.errors, expected) << what;
    } else {
      EXPECT_TRUE(r.errors.ends_with(expected + "\r\n")) << what << r.errors;
      EXPECT_TRUE(r.errors.starts_with(" QUENDIX version")) << what;
    }
    EXPECT_EQ(readFile(sourcePath()), source) << what;
    if (c.name == kSource) {
      EXPECT_FALSE(fs::exists(targetPath())) << what;
    } else {
      // The shell made a missing target, empty, before the run.
      EXPECT_EQ(readFile(targetPath()), c.targetThere ? old : "") << what;
    }
  }
}

#ifndef QUENDIX_WINE
// Both handles appended, each into one of the user files: the source is
// refused, and the report has no handle left to go to. Neither file grows.
TEST_F(HeldFiles, BothHandlesAppendedIntoTheUserFiles) {
  const std::string source = readFile(sourcePath());
  const std::string old(3 * 152, 'o');
  writeFile(dir / "ANSWERS", kAnswers);
  for (const std::string redirections :
       {" >> SIMPLEX/USERLIST.BBS 2>> SUB/SFUSERS.DAT",
        " >> SUB/SFUSERS.DAT 2>> SIMPLEX/USERLIST.BBS"}) {
    writeFile(targetPath(), old);
    const int status =
        std::system(("cd '" + dir.path().string() +
                     "' && '" QUENDIX_BINARY "' < ANSWERS" + redirections)
                        .c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1) << redirections;
    EXPECT_EQ(readFile(sourcePath()), source) << redirections;
    EXPECT_EQ(readFile(targetPath()), old) << redirections;
  }
}
#endif

#ifndef QUENDIX_WINE
// A lock of another program, of either kind that POSIX programs take, on
// either file. The source may be shared for reading, the target not at
// all.
TEST_F(PosixHeldFiles, AFileLockedByAnotherProgram) {
  enum Lock { kFlockShared, kFlockExclusive, kFcntlRead, kFcntlWrite };
  const struct {
    Lock lock;
    bool onSource;
    bool refused;
  } cases[] = {
      {kFlockExclusive, false, true}, {kFlockShared, false, true},
      {kFcntlWrite, false, true},     {kFcntlRead, false, true},
      {kFlockExclusive, true, true},  {kFcntlWrite, true, true},
      {kFlockShared, true, false},    {kFcntlRead, true, false},
  };
  const std::string old(3 * 152, 'o');
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.lock) + " on the " +
                             (c.onSource ? "source" : "target");
    writeFile(targetPath(), old);
    const std::string path = c.onSource ? sourcePath() : targetPath();
    // Taken in a child, which waits until the run is over: another process.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
      ::close(ready[0]);
      ::close(done[1]);
      const int fd = ::open(path.c_str(), O_RDWR);
      bool taken = false;
      if (c.lock == kFlockShared || c.lock == kFlockExclusive) {
        taken = ::flock(fd, c.lock == kFlockShared ? LOCK_SH : LOCK_EX) == 0;
      } else {
        struct flock range = {};
        range.l_type = c.lock == kFcntlRead ? F_RDLCK : F_WRLCK;
        range.l_whence = SEEK_SET;
        taken = ::fcntl(fd, F_SETLK, &range) == 0;
      }
      char byte = taken ? 'y' : 'n';
      if (::write(ready[1], &byte, 1) != 1 || ::read(done[0], &byte, 1) < 0) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y') << what;
    const RunResult r = run();
    ::close(done[1]);
    ::waitpid(holder, nullptr, 0);
    for (int fd : {ready[0], ready[1], done[0]}) ::close(fd);

    if (c.refused) {
      EXPECT_EQ(r.status, 1) << what;
      EXPECT_EQ(r.errors, report(6414, "OPEN", c.onSource ? kSource : kTarget))
          << what;
      EXPECT_EQ(readFile(targetPath()), old) << what;
    } else {
      EXPECT_EQ(r.status, 0) << what << r.errors;
      EXPECT_EQ(readFile(targetPath()).substr(0, 10), "JOHN SMITH") << what;
    }
  }
}

// Why strace cannot show a run's system calls here, or "".
std::string straceRefused() {
  if (std::system("strace -qq -o /dev/null true 2>/dev/null") != 0) {
    return "needs strace, allowed to trace";
  }
  return "";
}

// The source is only read: it is never opened for writing, so nothing
// sees it as changed (inotify's CLOSE_WRITE, an overlay's copy-up).
TEST_F(PosixHeldFiles, TheSourceIsOpenedForReadingOnly) {
  if (const std::string refused = straceRefused(); !refused.empty()) {
    GTEST_SKIP() << refused;
  }
  writeFile(dir / "ANSWERS", kAnswers);
  const int status = std::system(
      ("cd '" + dir.path().string() +
       "' && strace -f -qq -e trace=openat -o TRACE '" QUENDIX_BINARY
       "' < ANSWERS > /dev/null")
          .c_str());
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const std::string trace = readFile(dir / "TRACE");
  std::size_t opens = 0;
  for (std::size_t at = trace.find("SFUSERS.DAT"); at != std::string::npos;
       at = trace.find("SFUSERS.DAT", at + 1)) {
    const std::size_t end = trace.find('\n', at);
    const std::string call = trace.substr(at, end - at);
    EXPECT_NE(call.find("O_RDONLY"), std::string::npos) << call;
    ++opens;
  }
  EXPECT_EQ(opens, 1u) << trace;
}

// Root, a mount namespace of this process's own, and the program named.
std::string mountsRefused(const char* program) {
  static const std::string refused = [] {
    if (::geteuid() != 0) return std::string("needs root");
    if (::unshare(CLONE_NEWNS) != 0) {
      return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("making / private: ") + std::strerror(errno);
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
      return std::string("no usable /dev/fuse");
    }
    return std::string();
  }();
  if (!refused.empty()) return refused;
  if (std::system(
          ("command -v " + std::string(program) + " >/dev/null").c_str()) !=
      0) {
    return std::string("needs ") + program;
  }
  return "";
}

// A FUSE file system served by a program of the machine's, in the
// foreground, until destroyed.
class FuseMount {
 public:
  FuseMount(const std::vector<std::string>& command, const std::string& at)
      : at_(at) {
    struct stat before;
    ::stat(at.c_str(), &before);
    server_ = ::fork();
    if (server_ == 0) {
      std::vector<char*> argv;
      for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
      }
      argv.push_back(nullptr);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    for (int i = 0; i < 500; ++i) {
      struct stat now;
      if (::stat(at.c_str(), &now) == 0 && now.st_dev != before.st_dev) {
        mounted_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~FuseMount() {
    ::umount2(at_.c_str(), MNT_DETACH);
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
  }
  FuseMount(const FuseMount&) = delete;
  FuseMount& operator=(const FuseMount&) = delete;

  bool mounted() const { return mounted_; }

 private:
  std::string at_;
  pid_t server_ = -1;
  bool mounted_ = false;
};

// The source given as USERLIST.BBS in the directory the target goes to,
// named so that neither the plain names nor the inode numbers tell: each
// spelling of a name on a FAT file system through FUSE has an inode of its
// own; a bind mirror of a directory has a device of its own.
TEST_F(PosixHeldFiles, OneFileThatTheIdentityCannotTell) {
  const std::string source = testing::typicalSourceFile();
  {
    const std::string refused = mountsRefused("fusefat");
    if (!refused.empty()) GTEST_SKIP() << refused;
    ASSERT_EQ(std::system(("PATH=$PATH:/usr/sbin:/sbin mkfs.fat -C '" +
                           (dir / "fat.img") + "' 1024 >/dev/null")
                              .c_str()),
              0);
    fs::create_directory(dir.path() / "f");
    FuseMount fat({"fusefat", "-f", "-o", "rw+", dir / "fat.img", dir / "f"},
                  dir / "f");
    ASSERT_TRUE(fat.mounted()) << "fusefat did not mount";
    writeFile(dir / "f/USERLIST.BBS", source);
    for (const std::string answer :
         {"f/userlist.bbs", "f", "f/USERLIST.bbs", "./f/usERLIST.bbs"}) {
      const std::string input =
          answer == "f" ? "f/USERLIST.BBS\nf\n" : answer + "\nf\n";
      const RunResult r = run(input);
      EXPECT_EQ(r.status, 1) << answer;
      EXPECT_EQ(r.errors, report(6413, "OPEN", "f\\USERLIST.BBS")) << answer;
      EXPECT_EQ(readFile(dir / "f/USERLIST.BBS"), source) << answer;
    }
  }
  {
    const std::string refused = mountsRefused("bindfs");
    if (!refused.empty()) GTEST_SKIP() << refused;
    fs::create_directory(dir.path() / "d");
    fs::create_directory(dir.path() / "m");
    writeFile(dir / "d/USERLIST.BBS", source);
    FuseMount mirror({"bindfs", "-f", dir / "d", dir / "m"}, dir / "m");
    ASSERT_TRUE(mirror.mounted()) << "bindfs did not mount";
    const RunResult r = run("d/USERLIST.BBS\nm\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, report(6413, "OPEN", "m\\USERLIST.BBS"));
    EXPECT_EQ(readFile(dir / "d/USERLIST.BBS"), source);
  }
}

// The source removed by another program between the existence test and
// the open, for real: the run's standard output is a pipe that the test
// has filled but for the dialogue, so that the run waits in the write of
// the line naming the source, which follows the existence test; the test
// removes the file there, then reads. The source is not made: F6416, and
// neither file is there.
TEST_F(PosixHeldFiles, TheSourceRemovedBetweenItsExistenceTestAndItsOpen) {
  RunOptions plain;
  plain.input = kAnswers;
  plain.directory = dir.path().string();
  const RunResult clean = runQuendix(plain);
  ASSERT_EQ(clean.status, 0);
  // The dialogue's bytes before the write that begins the line.
  const std::size_t dialogue = clean.output.find("\r\n Processing");
  ASSERT_NE(dialogue, std::string::npos);
  fs::remove(targetPath());

  RunUnderWay run(dir.path().string(), kAnswers, dialogue);
  // Full: the dialogue is in, and the run waits with the next line.
  ASSERT_TRUE(run.waitUntilOutputIsFull());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  fs::remove(sourcePath());
  const RunResult r = run.finish();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors, report(6416, "OPEN", kSource));
  EXPECT_NE(r.output.find(" Processing"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(sourcePath()));
  EXPECT_FALSE(fs::exists(targetPath()));
}

// A mirror that grants writing only: a directory d holding the SpitFire
// file as USERLIST.BBS (mode 666), and a bindfs mirror m of it that takes
// away the right to read. Run as an ordinary user (nobody), the target
// can only be opened for writing, so its bytes cannot be compared, and
// the mirror gives it another device and inode: the size and the time of
// its last change, the source's, refuse it before anything is written.
TEST_F(PosixHeldFiles, AMirrorThatGrantsWritingOnly) {
  if (const std::string refused = nobodyRefused(); !refused.empty()) {
    GTEST_SKIP() << refused;
  }
  if (const std::string refused = mountsRefused("bindfs"); !refused.empty()) {
    GTEST_SKIP() << refused;
  }
  fs::permissions(dir.path(), static_cast<fs::perms>(0755));
  fs::create_directory(dir.path() / "d");
  fs::create_directory(dir.path() / "m");
  fs::permissions(dir.path() / "d", static_cast<fs::perms>(0777));
  const std::string source = testing::typicalSourceFile();
  writeFile(dir / "d/USERLIST.BBS", source);
  fs::permissions(dir / "d/USERLIST.BBS", static_cast<fs::perms>(0666));
  FuseMount mirror({"bindfs", "-f", "-o", "allow_other", "--perms=a-r",
                    dir / "d", dir / "m"},
                   dir / "m");
  ASSERT_TRUE(mirror.mounted()) << "bindfs did not mount";
  const std::string asNobody = QUENDIX_AS_NOBODY;
  if (std::system(
          (asNobody + "cat '" + (dir / "m/USERLIST.BBS") + "' >/dev/null 2>&1")
              .c_str()) == 0) {
    GTEST_SKIP() << "the mirror still lets nobody read";
  }
  writeFile(dir / "ANSWERS", "d/USERLIST.BBS\nm\n");
  const int status =
      std::system(("cd '" + dir.path().string() + "' && " + asNobody + "'" +
                   QUENDIX_BINARY "' < ANSWERS > /dev/null 2> ERRORS")
                      .c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(readFile(dir / "ERRORS"), report(6413, "OPEN", "m\\USERLIST.BBS"));
  EXPECT_EQ(readFile(dir / "d/USERLIST.BBS"), source);
}

// A SIMPLEX directory that its user may write and search but not read
// (mode 333) cannot be opened to force the new file's entry to the disk:
// the whole file system is forced instead, and the run ends well.
TEST_F(PosixHeldFiles, ADirectoryThatCannotBeRead) {
  if (const std::string refused = nobodyRefused(); !refused.empty()) {
    GTEST_SKIP() << refused;
  }
  if (const std::string refused = straceRefused(); !refused.empty()) {
    GTEST_SKIP() << refused;
  }
  makeSimplexUnreadableToNobody(dir.path());
  writeFile(dir / "ANSWERS", kAnswers);
  const int status = std::system(
      ("cd '" + dir.path().string() +
       "' && strace -f -qq -e trace=fsync,syncfs -o TRACE " QUENDIX_AS_NOBODY
       "'" QUENDIX_BINARY "' < ANSWERS > /dev/null")
          .c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0);
  fs::permissions(dir.path() / "SIMPLEX", fs::perms::owner_all);
  EXPECT_EQ(fs::file_size(targetPath()), 2 * 152u);
  EXPECT_NE(readFile(dir / "TRACE").find("syncfs("), std::string::npos)
      << readFile(dir / "TRACE");
}
#endif

#ifdef QUENDIX_WINE
// Another Windows program holds USERLIST.BBS or SFUSERS.DAT against
// writers (read access, FILE_SHARE_READ only), as the board software does
// that has it open: F6414, never the target opened for reading only.
TEST_F(HeldFiles, AFileHeldByAnotherWindowsProgram) {
  const std::string old(3 * 152, 'o');
  for (const std::string& held : {kTarget, kSource}) {
    writeFile(targetPath(), old);
    RunOptions o;
    o.input = kAnswers;
    o.directory = dir.path().string();
    o.runWith = {"hold", held};
    const RunResult r = runQuendix(o);
    if (held == kSource) {
      // The source is shared for reading: holding it against writers
      // takes nothing from the run.
      EXPECT_EQ(r.status, 0) << held << r.errors;
      continue;
    }
    EXPECT_EQ(r.status, 1) << held;
    EXPECT_EQ(r.errors, report(6414, "OPEN", kTarget)) << held;
    EXPECT_EQ(readFile(targetPath()), old) << held;
  }
}

// The source given as the target under another Windows name: its 8.3
// short name, a letter of code page 437 in the other case, the same
// folder through C: and Z:, through two other drive letters, the
// prefixes \\?\ and \??\ on either answer, a hard link and a symbolic
// link.
// The source is held against writers, so the target's open for writing
// would be refused as held by another program: the file's identity,
// looked at before that open, tells it is the source (F6413), and the
// SpitFire file stays as it was.
TEST_F(HeldFiles, TheSourceUnderAnotherWindowsName) {
  const std::string source = testing::typicalSourceFile();
  const fs::path prefix = QUENDIX_WINEPREFIX;
  // Two drive letters of this prefix's for the scratch directory, and a
  // folder of drive C: reached from it through a link, which wine's Z:
  // shows.
  const std::string folder = "q" + std::to_string(::getpid() % 100000);
  const fs::path onC = prefix / "drive_c" / folder;
  fs::create_directories(onC);
  for (const char* letter : {"q:", "r:"}) {
    fs::remove(prefix / "dosdevices" / letter);
    fs::create_directory_symlink(dir.path(), prefix / "dosdevices" / letter);
  }
  fs::create_directory_symlink(onC, dir.path() / "c");
  fs::create_directories(dir.path() / "d");
  fs::create_directories(dir.path() / "e");
  fs::create_directories(dir.path() / "LONGTEXTDIR");
  fs::create_directories(dir.path() / "\xC3\xBC");  // u with diaeresis
  fs::create_directory_symlink(dir.path() / "d", dir.path() / "s");
  const struct {
    std::string source, directory, shown;
    std::vector<std::string> runWith = {};
  } cases[] = {
      {"LONG~VWK\\USERLIST.BBS", "LONGTEXTDIR", "LONGTEXTDIR"},
      {"LONGTEXTDIR\\USERLIST.BBS", "LONG~VWK", "LONG~VWK"},
      {"\x81\\USERLIST.BBS", "\x9A", "\x9A"},
      {"\x9A\\USERLIST.BBS", "\x81", "\x81"},
      {"C:\\" + folder + "\\USERLIST.BBS", "c", "c"},
      {"c\\USERLIST.BBS", "C:\\" + folder, "C:\\" + folder},
      {"Q:\\d\\USERLIST.BBS", "R:\\d", "R:\\d"},
      {"\\\\?\\Q:\\d\\USERLIST.BBS", "d", "d"},
      {"d\\USERLIST.BBS", "\\\\?\\Q:\\d", "\\\\?\\Q:\\d"},
      {"\\??\\Q:\\d\\USERLIST.BBS", "d", "d"},
      {"d\\USERLIST.BBS", "\\??\\Q:\\d", "\\??\\Q:\\d"},
      // A hard link that CreateHardLinkW makes; a symbolic link that the
      // file system has (wine 8's CreateSymbolicLinkW makes none).
      {"d\\USERLIST.BBS",
       "e",
       "e",
       {"hardlink", "e\\USERLIST.BBS*d\\USERLIST.BBS"}},
      {"d\\USERLIST.BBS", "s", "s"},
  };
  for (const auto& c : cases) {
    for (const std::string& file :
         {dir / "d/USERLIST.BBS", dir / "LONGTEXTDIR/USERLIST.BBS",
          dir / "\xC3\xBC/USERLIST.BBS", (onC / "USERLIST.BBS").string()}) {
      writeFile(file, source);
    }
    fs::remove(dir / "e/USERLIST.BBS");
    RunOptions o;
    o.input = c.source + "\r\n" + c.directory + "\r\n";
    o.directory = dir.path().string();
    o.runWith = c.runWith;
    const RunResult r = runQuendix(o);
    EXPECT_EQ(r.status, 1) << c.source << " " << c.directory;
    EXPECT_EQ(r.errors, report(6413, "OPEN", c.shown + "\\USERLIST.BBS"))
        << c.source << " " << c.directory;
    EXPECT_EQ(readFile(onC / "USERLIST.BBS"), source) << c.source;
    EXPECT_EQ(readFile(dir / "d/USERLIST.BBS"), source) << c.source;
    EXPECT_EQ(readFile(dir / "LONGTEXTDIR/USERLIST.BBS"), source) << c.source;
    EXPECT_EQ(readFile(dir / "\xC3\xBC/USERLIST.BBS"), source) << c.source;
  }
  for (const char* letter : {"q:", "r:"}) {
    fs::remove(prefix / "dosdevices" / letter);
  }
  fs::remove_all(onC);
}

// The pipes reached through the prefixes of long names: refused before
// any open, never connected to.
TEST_F(HeldFiles, PipesBehindLongNamePrefixes) {
  for (const std::string answer :
       {"\\\\?\\pipe", "\\??\\pipe", "\\\\?\\GLOBALROOT\\Device\\NamedPipe"}) {
    RunOptions o;
    o.input = "SUB\\SFUSERS.DAT\r\n" + answer + "\r\n";
    o.directory = dir.path().string();
    o.runWith = {"pipe", "\\\\.\\pipe\\USERLIST.BBS"};
    const RunResult r = runQuendix(o);
    EXPECT_EQ(r.status, 1) << answer;
    EXPECT_EQ(r.errors, report(6202, "OPEN", answer + "\\USERLIST.BBS"))
        << answer;
  }
}
#endif

}  // namespace
}  // namespace quendix
