// The operating system as this program sees it: the file services, the
// console handles, standard error, the clock and the end of the process.
// Everything above this interface is portable and never calls the OS
// directly. PlatformWrapper forwards every call, so that a test can override
// just the call it wants to fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

namespace quendix {

// Why a call was refused, in the terms the program reports.
enum class Reason {
  kNone,           // the call succeeded
  kNotFound,       // file or path not found
  kAccessDenied,   // no access, a directory, the read-only attribute
  kLocked,         // another program holds the file: a sharing or lock
                   // conflict
  kAlreadyExists,  // an exclusive create met an existing file
  kTooManyOpenFiles,
  kInvalid,  // invalid function, access code or data
  kNoMemory,
  kNoSpace,  // the medium or a size limit is full
  kDevice,   // the path names a device, a FIFO or a socket
  kOther,    // anything else the OS reports
};

using Handle = std::intptr_t;

inline constexpr Handle kStandardInput = 0;
inline constexpr Handle kStandardOutput = 1;
inline constexpr Handle kStandardError = 2;

enum class Access { kReadWrite, kReadOnly, kWriteOnly };

struct OpenResult {
  Handle handle = -1;
  Reason reason = Reason::kNone;
};

// count bytes moved; reason says why a call stopped short, if it did.
struct IoResult {
  std::size_t count = 0;
  Reason reason = Reason::kNone;
};

// What makes two open files the same file, however they were named: the
// device and inode numbers on POSIX, the volume and file index on Windows,
// the canonical name on DOS. The bytes mean nothing above the platform.
// An identity the platform could not tell is unknown; sameFileAs answers
// false for it, and the checks of the files held for the run say why that
// is what it means there.
struct FileIdentity {
  static constexpr std::size_t kCapacity = 128;

  std::uint8_t bytes[kCapacity] = {};
  std::size_t size = 0;  // 0: unknown

  bool known() const { return size > 0; }
  bool sameFileAs(const FileIdentity& other) const {
    if (!known() || size != other.size) return false;
    for (std::size_t i = 0; i < size; ++i) {
      if (bytes[i] != other.bytes[i]) return false;
    }
    return true;
  }
};

// What a file holds, as its size and the time of its last change: a file
// whose state is the same at two moments was not written in between. A
// state is unknown (known false) where the platform could not tell it;
// what an unknown state means is decided where states are compared.
struct FileState {
  bool known = false;
  std::uint64_t size = 0;
  std::uint64_t changed = 0;  // the platform's own stamp, as precise as it is

  bool sameSizeAndTimeAs(const FileState& other) const {
    return known && other.known && size == other.size &&
           changed == other.changed;
  }
};

struct ClockReading {
  std::uint16_t hour = 0, minute = 0, second = 0, hundredths = 0;
  std::uint16_t year = 0, month = 0, day = 0;
};

// How the terminal on standard output shows the bytes 0x80-0xFF of the
// DOS code page, in which the names of the records are written.
enum class TerminalCharset {
  kDosCodePage,  // the DOS code page itself: the bytes show as they are
  kUtf8,         // UTF-8: each byte is shown as its character
  kOther,        // another 8-bit set, whose 0x80-0x9F may be controls
};

// What a user of this platform's command line is used to: whether /? asks
// a program for help (DOS and Windows), how a line of text ends, and the
// line of the help that says where the manual is, as the program is
// shipped for the platform.
struct CommandLineHabits {
  bool slashQuestionMarkAsksForHelp = false;
  std::string_view lineEnd = "\n";
  std::string_view manual = "The manual: man quendix.";
};

using FaultHandler = void (*)();

// Every call answers: none throws, and none ends the process but
// endProcess. A call that fails says so in its answer, as each comment
// below states, and leaves it to the caller what the failure means; the
// calls that cannot fail say that too.
class Platform {
 public:
  virtual ~Platform() = default;

  // Process start: makes the standard handles safe to use and installs
  // onDivideFault for a processor divide fault, and onInterrupt for the
  // operator's Ctrl-C and Ctrl-Break where the platform hands them to the
  // program (DOS; Windows, on a thread of its own, which the platform
  // keeps from meeting the program's thread inside a call, and whose end
  // gets Windows's own status for Ctrl-C); onInterrupt ends the run, or
  // returns where the run is already ending, and the interrupt is then
  // ignored. Answers nothing and cannot fail: what it cannot set up stays
  // as it was (a closed standard handle that cannot be reopened stays
  // closed), and the run goes on.
  virtual void startProcess(FaultHandler onDivideFault,
                            FaultHandler onInterrupt) = 0;

  // Whether the OS's open takes path whole: false on DOS for a path that
  // holds a tab or another control byte, DEL, or a blank before its last
  // byte that is not a blank, where DOS's open would stop at that byte and
  // open the file that the bytes before it name. True elsewhere. Never
  // fails.
  virtual bool takesWholeName(std::string_view path) = 0;
  // True when the path names something that exists, a directory too; false
  // when it does not or cannot be examined (no right to search a directory
  // on the way, a path too long for the platform). Never fails.
  virtual bool exists(std::string_view path) = 0;
  // Where the file system tells letter case apart: the entries of
  // directory (the current one when empty) whose name is name in another
  // ASCII letter case, counted up to 2. The first one found is copied to
  // spelling, which holds name.size() bytes. 0 where letter case is
  // ignored, as on DOS and Windows, and when the directory cannot be read;
  // spelling is then left as it was. Never fails.
  virtual int findOtherCaseSpellings(std::string_view directory,
                                     std::string_view name,
                                     std::span<char> spelling) = 0;
  // Opens an existing regular file without changing it. Where the
  // platform holds files by their sharing mode (Windows, DOS 3 and later),
  // the open holds it too, as hold below says. On success: the handle, and
  // reason kNone. On failure: handle -1, nothing left open, and the reason:
  // kNotFound for a missing file or directory or a path too long,
  // kAccessDenied where that access is not allowed (a directory, the
  // read-only attribute for writing), kLocked where another program holds
  // the file against it (a sharing conflict), kDevice for a device, FIFO or
  // socket (no user file: refused before a byte of it is read or written,
  // and refused alike for every access), kTooManyOpenFiles, kInvalid,
  // kNoMemory or kOther.
  virtual OpenResult openFile(std::string_view path, Access access) = 0;
  // Creates a new empty file for reading and writing, held as openFile
  // holds it; never truncates one that exists. Success as for openFile. On
  // failure: handle -1, no file made, and the reason: kAlreadyExists when
  // something of that name exists, otherwise as for openFile.
  virtual OpenResult createFile(std::string_view path) = 0;
  // Holds the file open through handle, opened with access, for as long as
  // it stays open: with read-only access other programs may read it and
  // none may write it; otherwise none may write it. Taken without waiting.
  // kNone when held, and also where the open already holds it (Windows,
  // DOS) or the file system keeps no holds; kLocked when another program
  // holds the file against it; otherwise the reason.
  virtual Reason hold(Handle handle, Access access) = 0;
  // The size and the time of the last change of the file open through
  // handle; unknown when the platform cannot tell. Never fails.
  virtual FileState fileState(Handle handle) = 0;
  // Whether a and b name one file in one directory: each directory as the
  // system resolves it (absolute, its links followed, "." and ".." gone),
  // then the last name, compared as DOS compares names. False where either
  // cannot be resolved, and where the identity already tells names apart
  // so (DOS's canonical name). Never fails.
  virtual bool sameResolvedName(std::string_view a, std::string_view b) = 0;
  // Whether path still leads to the file open through handle: false when
  // it names nothing now, or another file; true also where the platform
  // cannot tell. Never fails.
  virtual bool leadsTo(std::string_view path, Handle handle) = 0;
  // One read: fewer bytes than asked is not the end; 0 bytes is. On
  // success: count bytes read into buffer, and reason kNone; count 0 is the
  // end of the file or of the input (also a pipe whose writer has gone).
  // On failure: count 0 and a reason other than kNone. A console handle
  // that has nothing yet is waited for, never answered as a failure; a
  // record file that says "try again" has failed.
  virtual IoResult read(Handle handle, void* buffer, std::size_t size) = 0;
  // Writes all bytes unless the OS refuses; count says how many it took.
  // On success: count == size, and reason kNone. On failure: count is the
  // number of bytes that went out before it stopped, fewer than size, and
  // the reason: kNoSpace when the medium or a size limit took no more,
  // kAccessDenied only when the OS refused for lack of access rights (on
  // Windows code 5 alone: a locked range is kOther), otherwise another one.
  virtual IoResult write(Handle handle, const void* buffer,
                         std::size_t size) = 0;
  // Cuts the file open through handle back to size bytes, shorter than it
  // is: what lies beyond size is gone. Where the file pointer stands
  // afterwards is not known. kNone on success; on failure the reason, and
  // the file may be as it was.
  virtual Reason truncate(Handle handle, std::uint64_t size) = 0;
  // Moves the file pointer to offset bytes from the start of the file.
  // kNone on success; on failure the reason, and the pointer stays where it
  // was.
  virtual Reason seek(Handle handle, std::uint64_t offset) = 0;
  // Forces what was written through the handle to stable storage. kNone
  // when it is there, and also where the file system has no such service.
  // On failure the reason (kNoSpace when there was no room to store it):
  // what was written may then be lost, though every write had taken it.
  virtual Reason sync(Handle handle) = 0;
  // The same for the directory entry of the file at path, which the run
  // created and holds open through handle. kNone also where the platform
  // has no such call (Windows has none). Where the directory cannot be
  // opened to be forced, the whole file system that holds the file is
  // forced instead; otherwise as for sync.
  virtual Reason syncDirectory(std::string_view path, Handle handle) = 0;
  // Releases the handle. The handle is gone after the call whatever it
  // answers, an interrupted close included; there is nothing to retry.
  // kNone on success; otherwise the reason that the OS gave, which for a
  // file written through the handle may mean data that did not reach the
  // disk.
  virtual Reason close(Handle handle) = 0;
  // The identity of the file open through handle, which was opened under
  // path; unknown (size 0) when the platform cannot tell. Never fails: an
  // unknown identity is the same as no other, so only the names and the
  // bytes then tell two open files apart.
  virtual FileIdentity identify(Handle handle, std::string_view path) = 0;
  // The identity of the file that path names now, as identify would tell
  // it once the file is open, looked at without opening it for reading or
  // writing: no sharing mode of another program's open refuses the look.
  // Unknown when nothing is there, when it is no disk file, and where the
  // platform cannot tell. Never fails.
  virtual FileIdentity identifyByName(std::string_view path) = 0;
  // True when the handle is a file on a disk: not a terminal, a pipe or a
  // device; false when it is none, cannot be examined, or the platform has
  // no cheap test (DOS). Never fails.
  virtual bool isDiskFile(Handle handle) = 0;

  // True when the handle is a terminal; false when it is not or cannot be
  // examined. Never fails.
  virtual bool isTerminal(Handle handle) = 0;
  // Throws away what has been typed at the terminal on standard input and
  // not yet read, so that it cannot reach the next program. Answers
  // nothing: with no terminal, or none that lets it, nothing is thrown
  // away.
  virtual void discardTypedInput() = 0;
  // How the terminal on standard output shows the bytes 0x80-0xFF; kOther
  // when the platform cannot tell. Never fails.
  virtual TerminalCharset terminalCharset() = 0;
  // The character, as a Unicode code point, of byte 0x80 + index in the
  // DOS code page of names. Never fails: a byte the platform has no
  // character for answers '?'.
  virtual char16_t dosCharacter(std::uint8_t index) = 0;

  // A fixed answer of the platform; asks the OS nothing.
  virtual CommandLineHabits commandLineHabits() = 0;

  // A block of size bytes; nullptr when there is not enough memory left.
  virtual void* allocate(std::size_t size) = 0;
  // Gives back a block that allocate answered. Cannot fail.
  virtual void release(void* block) = 0;

  // The local date and time: hour 0 to 23, minute 0 to 59, second,
  // hundredths 0 to 99, the calendar year, month 1 to 12, day 1 to 31.
  // Cannot fail: a clock always answers, with no failure to tell (DOS's
  // get time and get date have none).
  virtual ClockReading readClock() = 0;

  // Ends the process with status, at once: the end-of-run steps are
  // endRun's, which calls this last. Never returns.
  [[noreturn]] virtual void endProcess(int status) = 0;
};

class PlatformWrapper : public Platform {
 public:
  explicit PlatformWrapper(Platform& target) : target_(target) {}

  Platform& target() { return target_; }

  void startProcess(FaultHandler onDivideFault,
                    FaultHandler onInterrupt) override {
    target_.startProcess(onDivideFault, onInterrupt);
  }
  bool takesWholeName(std::string_view path) override {
    return target_.takesWholeName(path);
  }
  bool exists(std::string_view path) override { return target_.exists(path); }
  int findOtherCaseSpellings(std::string_view directory, std::string_view name,
                             std::span<char> spelling) override {
    return target_.findOtherCaseSpellings(directory, name, spelling);
  }
  OpenResult openFile(std::string_view path, Access access) override {
    return target_.openFile(path, access);
  }
  OpenResult createFile(std::string_view path) override {
    return target_.createFile(path);
  }
  Reason hold(Handle handle, Access access) override {
    return target_.hold(handle, access);
  }
  FileState fileState(Handle handle) override {
    return target_.fileState(handle);
  }
  bool sameResolvedName(std::string_view a, std::string_view b) override {
    return target_.sameResolvedName(a, b);
  }
  bool leadsTo(std::string_view path, Handle handle) override {
    return target_.leadsTo(path, handle);
  }
  IoResult read(Handle handle, void* buffer, std::size_t size) override {
    return target_.read(handle, buffer, size);
  }
  IoResult write(Handle handle, const void* buffer, std::size_t size) override {
    return target_.write(handle, buffer, size);
  }
  Reason truncate(Handle handle, std::uint64_t size) override {
    return target_.truncate(handle, size);
  }
  Reason seek(Handle handle, std::uint64_t offset) override {
    return target_.seek(handle, offset);
  }
  Reason sync(Handle handle) override { return target_.sync(handle); }
  Reason syncDirectory(std::string_view path, Handle handle) override {
    return target_.syncDirectory(path, handle);
  }
  Reason close(Handle handle) override { return target_.close(handle); }
  FileIdentity identify(Handle handle, std::string_view path) override {
    return target_.identify(handle, path);
  }
  FileIdentity identifyByName(std::string_view path) override {
    return target_.identifyByName(path);
  }
  bool isDiskFile(Handle handle) override { return target_.isDiskFile(handle); }
  bool isTerminal(Handle handle) override { return target_.isTerminal(handle); }
  void discardTypedInput() override { target_.discardTypedInput(); }
  TerminalCharset terminalCharset() override {
    return target_.terminalCharset();
  }
  char16_t dosCharacter(std::uint8_t index) override {
    return target_.dosCharacter(index);
  }
  CommandLineHabits commandLineHabits() override {
    return target_.commandLineHabits();
  }
  void* allocate(std::size_t size) override { return target_.allocate(size); }
  void release(void* block) override { target_.release(block); }
  ClockReading readClock() override { return target_.readClock(); }
  [[noreturn]] void endProcess(int status) override {
    target_.endProcess(status);
    std::abort();  // a call through the interface is not known to end
  }

 private:
  Platform& target_;
};

namespace platform_detail {
// The platform installed; nullptr until the first call of platform().
// Only declared here; platform.cc defines it, initialised to nullptr.
// NOLINTNEXTLINE(bugprone-dynamic-static-initializers)
extern Platform* installed;
Platform& installNative();
}  // namespace platform_detail

// The platform the program runs on: the native one unless another has been
// installed. installPlatform returns the one it replaces. Inline: every
// record's read and writes ask for it.
inline Platform& platform() {
  Platform* installed = platform_detail::installed;
  return installed != nullptr ? *installed : platform_detail::installNative();
}
Platform* installPlatform(Platform* platform);

// The platform of the machine the program was built for.
Platform& nativePlatform();

}  // namespace quendix
