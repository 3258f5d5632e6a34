// The platform over POSIX. DOS names reach it as typed: a backslash is a
// directory separator here as it is on DOS. Only regular files are user
// files; devices, FIFOs and sockets are refused without being read.

#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/code_page_437.h"
#include "platform/letter_case.h"
#include "platform/platform.h"

namespace quendix {

namespace {

// clang-format off
Reason reasonFor(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return Reason::kNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
    case EBADF:  // a write on a handle opened for reading only
      return Reason::kAccessDenied;
    case EEXIST:
      return Reason::kAlreadyExists;
    case EMFILE:
    case ENFILE:
      return Reason::kTooManyOpenFiles;
    case EINVAL:
      return Reason::kInvalid;
    case ENOMEM:
      return Reason::kNoMemory;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Reason::kNoSpace;
    case ENXIO:
    case ENODEV:
      return Reason::kDevice;
    default:
      return Reason::kOther;
  }
}
// clang-format on

// A path as the system takes it: backslashes become slashes, and a NUL
// ends it. Held in place, so that no call needs memory for its path; a
// path too long for it names nothing.
class NativePath {
 public:
  explicit NativePath(std::string_view path) {
    if (path.size() >= sizeof chars_) {
      chars_[0] = '\0';
      tooLong_ = true;
      return;
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
      chars_[i] = path[i] == '\\' ? '/' : path[i];
    }
    chars_[path.size()] = '\0';
  }

  const char* c_str() const { return chars_; }
  bool tooLong() const { return tooLong_; }

  // The directory that holds the file: everything before the last slash,
  // "/" for a file in the root, "." for a bare name.
  NativePath directory() const {
    NativePath dir(*this);
    char* slash = std::strrchr(dir.chars_, '/');
    if (slash == nullptr) {
      std::strcpy(dir.chars_, ".");
    } else {
      slash[slash == dir.chars_ ? 1 : 0] = '\0';
    }
    return dir;
  }

 private:
  char chars_[256];
  bool tooLong_ = false;
};

// Makes a system call again for as long as a signal interrupts it (-1 with
// EINTR); answers what the last try answered, with errno as that try left
// it.
template <typename SystemCall>
auto retryingInterrupted(SystemCall call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

// A console handle may have been inherited in non-blocking mode and is
// waited for; a record file that answers "try again" has failed.
bool isConsole(int fd) { return fd <= 2; }

// What fsync says on a file system that has nothing to force.
bool syncNotSupported(int error) {
  return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP ||
         error == ENOSYS;
}

Reason syncDescriptor(int fd) {
  if (retryingInterrupted([fd] { return ::fsync(fd); }) == 0) {
    return Reason::kNone;
  }
  if (syncNotSupported(errno)) return Reason::kNone;
  return reasonFor(errno);
}

// What an open handle must be to serve as a user file with that access.
Reason checkOpened(int fd, Access access) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return reasonFor(errno);
  if (S_ISDIR(st.st_mode)) return Reason::kAccessDenied;
  if (!S_ISREG(st.st_mode)) return Reason::kDevice;
  // No write bit at all is the read-only attribute: it holds for root too.
  if (access != Access::kReadOnly && (st.st_mode & 0222) == 0) {
    return Reason::kAccessDenied;
  }
  return Reason::kNone;
}

// What a lock call says on a file system that keeps no locks.
bool locksNotKept(int error) {
  return error == EINVAL || error == ENOLCK || error == ENOTSUP ||
         error == EOPNOTSUPP || error == ENOSYS;
}

// A lock of the whole file on the open description, so that it lasts
// until the program's own handle is closed and a second handle of the
// same file cannot drop it; taken without waiting. Locks of another
// program, of either kind, refuse it: fcntl and flock locks do not see
// each other, and a program may take either.
Reason lockWholeFile(int fd, Access access) {
  struct flock whole = {};
  whole.l_type = access == Access::kReadOnly ? F_RDLCK : F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (retryingInterrupted([&] { return ::fcntl(fd, F_OFD_SETLK, &whole); }) !=
      0) {
    if (errno == EAGAIN || errno == EACCES) return Reason::kLocked;
    if (!locksNotKept(errno)) return reasonFor(errno);
  }
  const int kind = access == Access::kReadOnly ? LOCK_SH : LOCK_EX;
  if (retryingInterrupted([&] { return ::flock(fd, kind | LOCK_NB); }) != 0) {
    if (errno == EWOULDBLOCK) return Reason::kLocked;
    if (!locksNotKept(errno)) return reasonFor(errno);
  }
  return Reason::kNone;
}

// The device and inode numbers, which tell a file from every other.
FileIdentity identityOf(const struct stat& st) {
  FileIdentity identity;
  std::memcpy(identity.bytes, &st.st_dev, sizeof st.st_dev);
  std::memcpy(identity.bytes + sizeof st.st_dev, &st.st_ino, sizeof st.st_ino);
  identity.size = sizeof st.st_dev + sizeof st.st_ino;
  return identity;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void waitFor(int fd, short events) {
  struct pollfd p = {fd, events, 0};
  retryingInterrupted([&p] { return ::poll(&p, 1, -1); });
}

// SIGINT, SIGTERM and SIGHUP end the process with their default action,
// but never inside a write: one that ends a write to a file where it
// crosses from one page of the file into the next leaves the part before
// in the file, a record cut in two. Caught, a signal is taken once the
// write has returned, whole; the handler, already put back to the
// default, raises it again, and the process ends as that signal ends it.
// Only calls that are safe in a signal handler are made.
extern "C" void onEndingSignal(int signal) { ::raise(signal); }

void catchEndingSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction before;
    // One ignored from the start (nohup, a shell's background job) stays
    // ignored.
    if (::sigaction(signal, nullptr, &before) != 0 ||
        before.sa_handler != SIG_DFL) {
      continue;
    }
    struct sigaction action = {};
    action.sa_handler = onEndingSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

FaultHandler divideFaultHandler = nullptr;

// SIGFPE. The program divides only by constants, so its own arithmetic
// never gets here: what does is a SIGFPE sent by another process (kill
// -FPE), or a divide fault in the C library. The handler must not return,
// since a real fault would run the faulting instruction again; the stop it
// calls ends the process and reaches only calls that are safe in a signal
// handler (writes and closes).
extern "C" void onDivideFault(int) { divideFaultHandler(); }

class PosixPlatform final : public Platform {
 public:
  // SIGINT, SIGTERM and SIGHUP end the process as their default action
  // does, once a write under way is whole (catchEndingSignals): POSIX
  // hands the program no interrupt of its own.
  void startProcess(FaultHandler onFault, FaultHandler) override {
    // A closed standard handle would be taken by the first record file
    // opened, and console lines would land in it.
    for (int fd = 0; fd <= 2; ++fd) {
      if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) {
          ::dup2(null, fd);
          ::close(null);
        }
      }
    }
    // A console reader that went away, or a file-size limit, must show up
    // as a failed write and not end the process between two records.
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    catchEndingSignals();

    divideFaultHandler = onFault;
    struct sigaction action = {};
    action.sa_handler = onDivideFault;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGFPE, &action, nullptr);
    ::tzset();
    // The character set of the terminal, as the environment names it,
    // which terminalCharset answers; nothing else of the program depends
    // on the locale.
    ::setlocale(LC_CTYPE, "");
  }

  bool takesWholeName(std::string_view) override { return true; }

  bool exists(std::string_view path) override {
    const NativePath native(path);
    struct stat st;
    return !native.tooLong() && ::stat(native.c_str(), &st) == 0;
  }

  // The interface's pair, a directory and a name in it, in the order that
  // a path has them: a swap shows at the call.
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
  int findOtherCaseSpellings(std::string_view directory, std::string_view name,
                             std::span<char> spelling) override {
    const NativePath native(directory.empty() ? "." : directory);
    if (native.tooLong()) return 0;
    DIR* dir = ::opendir(native.c_str());
    if (dir == nullptr) return 0;
    int found = 0;
    while (found < 2) {
      const struct dirent* entry = ::readdir(dir);
      if (entry == nullptr) break;
      const std::string_view entryName(entry->d_name);
      if (entryName == name || !equalAsDosNames(entryName, name)) continue;
      if (found++ == 0) {
        std::memcpy(spelling.data(), entryName.data(), name.size());
      }
    }
    ::closedir(dir);
    return found;
  }

  OpenResult openFile(std::string_view path, Access access) override {
    const NativePath native(path);
    if (native.tooLong()) return {-1, Reason::kNotFound};
    // Never open a device or FIFO at all: opening one can block or act.
    struct stat st;
    if (::stat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode) &&
        !S_ISDIR(st.st_mode)) {
      return {-1, Reason::kDevice};
    }
    int flags = O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
    switch (access) {
      case Access::kReadWrite: flags |= O_RDWR; break;
      case Access::kReadOnly: flags |= O_RDONLY; break;
      case Access::kWriteOnly: flags |= O_WRONLY; break;
    }
    const int fd =
        retryingInterrupted([&] { return ::open(native.c_str(), flags); });
    if (fd < 0) return {-1, reasonFor(errno)};

    // The path may have changed between the stat and the open.
    Reason refused = checkOpened(fd, access);
    if (refused != Reason::kNone) {
      ::close(fd);
      return {-1, refused};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return {fd, Reason::kNone};
  }

  OpenResult createFile(std::string_view path) override {
    const NativePath native(path);
    if (native.tooLong()) return {-1, Reason::kNotFound};
    const int fd = retryingInterrupted([&] {
      return ::open(native.c_str(),
                    O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    });
    if (fd < 0) return {-1, reasonFor(errno)};
    return {fd, Reason::kNone};
  }

  Reason hold(Handle handle, Access access) override {
    return lockWholeFile(static_cast<int>(handle), access);
  }

  FileState fileState(Handle handle) override {
    struct stat st;
    if (::fstat(static_cast<int>(handle), &st) != 0) return {};
    return {.known = true,
            .size = static_cast<std::uint64_t>(st.st_size),
            .changed =
                static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1'000'000'000u +
                static_cast<std::uint64_t>(st.st_mtim.tv_nsec)};
  }

  // realpath of each directory: a name through a symbolic link, "." or
  // "..", or a second spelling on a file system that gives each spelling
  // an inode of its own.
  bool sameResolvedName(std::string_view a, std::string_view b) override {
    const NativePath aPath(a), bPath(b);
    char aDirectory[PATH_MAX], bDirectory[PATH_MAX];
    if (aPath.tooLong() || bPath.tooLong() ||
        ::realpath(aPath.directory().c_str(), aDirectory) == nullptr ||
        ::realpath(bPath.directory().c_str(), bDirectory) == nullptr) {
      return false;
    }
    return equalAsDosNames(aDirectory, bDirectory) &&
           equalAsDosNames(lastNameOf(a), lastNameOf(b));
  }

  bool leadsTo(std::string_view path, Handle handle) override {
    const NativePath native(path);
    struct stat named, open;
    if (native.tooLong() || ::fstat(static_cast<int>(handle), &open) != 0) {
      return true;
    }
    if (::stat(native.c_str(), &named) != 0) {
      return errno != ENOENT && errno != ENOTDIR;
    }
    return sameFile(named, open);
  }

  IoResult read(Handle handle, void* buffer, std::size_t size) override {
    const int fd = static_cast<int>(handle);
    for (;;) {
      ssize_t n = ::read(fd, buffer, size);
      if (n >= 0) return {static_cast<std::size_t>(n), Reason::kNone};
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && isConsole(fd)) {
        waitFor(fd, POLLIN);
      } else if (errno != EINTR) {
        return {0, reasonFor(errno)};
      }
    }
  }

  IoResult write(Handle handle, const void* buffer, std::size_t size) override {
    const int fd = static_cast<int>(handle);
    const char* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
      ssize_t n = ::write(fd, bytes + done, size - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n == 0) {
        return {done, Reason::kNoSpace};
      } else if ((errno == EAGAIN || errno == EWOULDBLOCK) && isConsole(fd)) {
        waitFor(fd, POLLOUT);
      } else if (errno != EINTR) {
        return {done, reasonFor(errno)};
      }
    }
    return {done, Reason::kNone};
  }

  Reason truncate(Handle handle, std::uint64_t size) override {
    if (retryingInterrupted([&] {
          return ::ftruncate(static_cast<int>(handle),
                             static_cast<off_t>(size));
        }) != 0) {
      return reasonFor(errno);
    }
    return Reason::kNone;
  }

  Reason seek(Handle handle, std::uint64_t offset) override {
    if (::lseek(static_cast<int>(handle), static_cast<off_t>(offset),
                SEEK_SET) < 0) {
      return reasonFor(errno);
    }
    return Reason::kNone;
  }

  Reason sync(Handle handle) override {
    return syncDescriptor(static_cast<int>(handle));
  }

  Reason syncDirectory(std::string_view path, Handle handle) override {
    const NativePath directory = NativePath(path).directory();
    const int fd = retryingInterrupted([&] {
      return ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    });
    // A directory that cannot be opened (no right to read it) cannot be
    // synced by itself: the whole file system that holds it is.
    if (fd < 0) {
      if (::syncfs(static_cast<int>(handle)) == 0 || syncNotSupported(errno)) {
        return Reason::kNone;
      }
      return reasonFor(errno);
    }
    const Reason synced = syncDescriptor(fd);
    ::close(fd);
    return synced;
  }

  Reason close(Handle handle) override {
    // On EINTR the descriptor is gone all the same; nothing to retry.
    if (::close(static_cast<int>(handle)) != 0 && errno != EINTR) {
      return reasonFor(errno);
    }
    return Reason::kNone;
  }

  FileIdentity identify(Handle handle, std::string_view) override {
    struct stat st;
    if (::fstat(static_cast<int>(handle), &st) != 0) return {};
    return identityOf(st);
  }

  // POSIX holds no file against a look at it: stat tells what fstat will.
  FileIdentity identifyByName(std::string_view path) override {
    const NativePath native(path);
    struct stat st;
    if (native.tooLong() || ::stat(native.c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode)) {
      return {};
    }
    return identityOf(st);
  }

  bool isDiskFile(Handle handle) override {
    struct stat st;
    return ::fstat(static_cast<int>(handle), &st) == 0 && S_ISREG(st.st_mode);
  }

  bool isTerminal(Handle handle) override {
    return ::isatty(static_cast<int>(handle)) == 1;
  }

  void discardTypedInput() override { ::tcflush(0, TCIFLUSH); }

  // The locale's character set, which startProcess took from the
  // environment: names show as they would on the DOS screen where UTF-8
  // can show them.
  TerminalCharset terminalCharset() override {
    const char* codeset = ::nl_langinfo(CODESET);
    if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) {
      return TerminalCharset::kUtf8;
    }
    return TerminalCharset::kOther;
  }

  char16_t dosCharacter(std::uint8_t index) override {
    return kCodePage437[index & 0x7F];
  }

  // Options begin with -- only, and a line ends in LF. The manual is a
  // manual page.
  CommandLineHabits commandLineHabits() override {
    return {false, "\n", "The manual: man quendix."};
  }

  void* allocate(std::size_t size) override { return std::malloc(size); }
  void release(void* block) override { std::free(block); }

  ClockReading readClock() override {
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct tm local;
    ::localtime_r(&now.tv_sec, &local);
    ClockReading r;
    r.hour = static_cast<std::uint16_t>(local.tm_hour);
    r.minute = static_cast<std::uint16_t>(local.tm_min);
    r.second = static_cast<std::uint16_t>(local.tm_sec);
    r.hundredths = static_cast<std::uint16_t>(now.tv_nsec / 10'000'000);
    r.year = static_cast<std::uint16_t>(local.tm_year + 1900);
    r.month = static_cast<std::uint16_t>(local.tm_mon + 1);
    r.day = static_cast<std::uint16_t>(local.tm_mday);
    return r;
  }

  [[noreturn]] void endProcess(int status) override { ::_exit(status); }
};

}  // namespace

Platform& nativePlatform() {
  static PosixPlatform posix;
  return posix;
}

}  // namespace quendix
