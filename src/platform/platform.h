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
  kAccessDenied,   // no access, a sharing conflict, a directory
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
// An identity the platform could not tell is unknown, and an unknown
// identity is the same as no other.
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
// a program for help (DOS and Windows), and how a line of text ends.
struct CommandLineHabits {
  bool slashQuestionMarkAsksForHelp = false;
  std::string_view lineEnd = "\n";
};

using FaultHandler = void (*)();

class Platform {
 public:
  virtual ~Platform() = default;

  // Process start: makes the standard handles safe to use and installs
  // onDivideFault for a processor divide fault.
  virtual void startProcess(FaultHandler onDivideFault) = 0;

  // True when the path names something that exists, a directory too; false
  // when it does not or cannot be examined.
  virtual bool exists(std::string_view path) = 0;
  // Where the file system tells letter case apart: the entries of
  // directory (the current one when empty) whose name is name in another
  // ASCII letter case, counted up to 2. The first one found is copied to
  // spelling, which holds name.size() bytes. 0 where letter case is
  // ignored, as on DOS and Windows, and when the directory cannot be read.
  virtual int findOtherCaseSpellings(std::string_view directory,
                                     std::string_view name,
                                     std::span<char> spelling) = 0;
  // Opens an existing regular file without changing it.
  virtual OpenResult openFile(std::string_view path, Access access) = 0;
  // Creates a new empty file for reading and writing; never truncates one
  // that exists (kAlreadyExists).
  virtual OpenResult createFile(std::string_view path) = 0;
  // One read: fewer bytes than asked is not the end; 0 bytes is.
  virtual IoResult read(Handle handle, void* buffer, std::size_t size) = 0;
  // Writes all bytes unless the OS refuses; count says how many it took.
  virtual IoResult write(Handle handle, const void* buffer,
                         std::size_t size) = 0;
  // Moves the file pointer to offset bytes from the start of the file.
  virtual Reason seek(Handle handle, std::uint64_t offset) = 0;
  // Forces what was written through the handle to stable storage. kNone
  // also where the file system has no such service.
  virtual Reason sync(Handle handle) = 0;
  // The same for the directory entry of the file at path, which the run
  // created.
  virtual Reason syncDirectory(std::string_view path) = 0;
  virtual Reason close(Handle handle) = 0;
  // The identity of the file open through handle, which was opened under
  // path; unknown when the platform cannot tell.
  virtual FileIdentity identify(Handle handle, std::string_view path) = 0;

  // True when the handle is a terminal.
  virtual bool isTerminal(Handle handle) = 0;
  // Throws away what has been typed at the terminal on standard input and
  // not yet read, so that it cannot reach the next program.
  virtual void discardTypedInput() = 0;
  virtual TerminalCharset terminalCharset() = 0;
  // The character, as a Unicode code point, of byte 0x80 + index in the
  // DOS code page of names.
  virtual char16_t dosCharacter(std::uint8_t index) = 0;

  // A fixed answer of the platform; asks the OS nothing.
  virtual CommandLineHabits commandLineHabits() = 0;

  virtual void* allocate(std::size_t size) = 0;
  virtual void release(void* block) = 0;

  virtual ClockReading readClock() = 0;

  // Ends the process with status, at once: the end-of-run steps are
  // endRun's, which calls this last.
  [[noreturn]] virtual void endProcess(int status) = 0;
};

class PlatformWrapper : public Platform {
 public:
  explicit PlatformWrapper(Platform& target) : target_(target) {}

  Platform& target() { return target_; }

  void startProcess(FaultHandler onDivideFault) override {
    target_.startProcess(onDivideFault);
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
  IoResult read(Handle handle, void* buffer, std::size_t size) override {
    return target_.read(handle, buffer, size);
  }
  IoResult write(Handle handle, const void* buffer, std::size_t size) override {
    return target_.write(handle, buffer, size);
  }
  Reason seek(Handle handle, std::uint64_t offset) override {
    return target_.seek(handle, offset);
  }
  Reason sync(Handle handle) override { return target_.sync(handle); }
  Reason syncDirectory(std::string_view path) override {
    return target_.syncDirectory(path);
  }
  Reason close(Handle handle) override { return target_.close(handle); }
  FileIdentity identify(Handle handle, std::string_view path) override {
    return target_.identify(handle, path);
  }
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

// The platform the program runs on: the native one unless another has been
// installed. installPlatform returns the one it replaces.
Platform& platform();
Platform* installPlatform(Platform* platform);

// The platform of the machine the program was built for.
Platform& nativePlatform();

}  // namespace quendix
