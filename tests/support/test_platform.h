// A platform for tests: it wraps the real one for files, serves the
// console from memory, reads a fixed clock, turns the end of the process
// into an exception, and can make any call fail with a chosen reason.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quendix::testing {

// Thrown where the process would end.
struct ProcessExit {
  int status;
};

enum class Call {
  kExists,
  kOpenFile,
  kCreateFile,
  kRead,
  kWrite,
  kSeek,
  kClose,
  kAllocate,
  kSync,
  kSyncDirectory,
  kFindOtherCaseSpellings,  // a fault finds none
  kIdentify,                // a fault answers an unknown identity
  kHold,
  kFileState,       // a fault answers an unknown state
  kIdentifyByName,  // a fault answers an unknown identity
  kTruncate,
  kCallKinds,
};

struct Fault {
  Reason reason = Reason::kOther;
  // For a write: how many bytes really go out before the call stops short.
  std::size_t partialCount = 0;
};

class TestPlatform : public PlatformWrapper {
 public:
  TestPlatform();
  ~TestPlatform() override;

  // The console: what standard input holds, delivered at most readBlock
  // bytes a read, and whether each standard handle is a terminal.
  std::string input;
  std::size_t readBlock = 4096;
  // At most this many bytes of a record file a read.
  std::size_t fileReadBlock = 1 << 20;
  bool inputIsTerminal = false;
  bool outputIsTerminal = false;
  bool errorIsTerminal = false;
  // A standard handle redirected to a file on the disk, by the file's
  // path: its identity is that file's, and it is a disk file. What is
  // written there still lands in output and errors. Empty: not redirected.
  std::string inputFile, outputFile, errorFile;
  // Opens as Windows opens with the program's sharing mode, which lets
  // others read a file and none write it: an open for writing of a file
  // that a handle open here already has is refused as held (kLocked).
  bool shareModes = false;
  // A file that the file system lets the program write but not read, as a
  // mirror that takes away the right to read: an open of it with read
  // access is refused (kAccessDenied).
  std::string writeOnlyFile;
  TerminalCharset charset = TerminalCharset::kUtf8;
  // Times the typed input was thrown away; what was left of it is gone.
  int discards = 0;
  std::string output;  // standard output
  std::string errors;  // standard error
  std::string both;    // standard output and error as they were written
  ClockReading clock{14, 5, 30, 0, 1991, 12, 21};
  CommandLineHabits habits;  // the POSIX ones unless a test sets others

  // Makes the nth call of one kind from now on fail (1 is the next one); 0
  // fails every one, -1 none.
  void failCall(Call call, int nth, Fault fault = {});
  // Makes the nth call of any kind from now on fail.
  void failAnyCall(int nth, Fault fault = {});
  // A run that makes more calls than this is taken to be stuck.
  int callLimit = 100000;
  // Runs before each call of the kind, with its number; the test's hook.
  std::function<void(Call, int)> beforeCall;

  int calls() const { return total_; }
  int calls(Call call) const { return counts_[static_cast<int>(call)]; }
  // Whether a file was opened or created.
  bool openedAFile() const {
    return calls(Call::kOpenFile) + calls(Call::kCreateFile) > 0;
  }
  // Whether a file was looked for by name, opened or created.
  bool lookedAtAFile() const {
    return openedAFile() || calls(Call::kExists) > 0 ||
           calls(Call::kFindOtherCaseSpellings) > 0;
  }
  // Handles of files opened and not yet closed.
  const std::vector<Handle>& openHandles() const { return open_; }

  void startProcess(FaultHandler, FaultHandler) override {}
  bool exists(std::string_view path) override;
  OpenResult openFile(std::string_view path, Access access) override;
  OpenResult createFile(std::string_view path) override;
  IoResult read(Handle handle, void* buffer, std::size_t size) override;
  IoResult write(Handle handle, const void* buffer, std::size_t size) override;
  Reason truncate(Handle handle, std::uint64_t size) override;
  Reason seek(Handle handle, std::uint64_t offset) override;
  Reason sync(Handle handle) override;
  Reason syncDirectory(std::string_view path, Handle handle) override;
  Reason hold(Handle handle, Access access) override;
  FileState fileState(Handle handle) override;
  Reason close(Handle handle) override;
  int findOtherCaseSpellings(std::string_view directory, std::string_view name,
                             std::span<char> spelling) override;
  FileIdentity identify(Handle handle, std::string_view path) override;
  FileIdentity identifyByName(std::string_view path) override;
  bool isDiskFile(Handle handle) override;
  bool isTerminal(Handle handle) override;
  void discardTypedInput() override;
  TerminalCharset terminalCharset() override { return charset; }
  CommandLineHabits commandLineHabits() override { return habits; }
  void* allocate(std::size_t size) override;
  ClockReading readClock() override { return clock; }
  [[noreturn]] void endProcess(int status) override {
    throw ProcessExit{status};
  }

 private:
  // The fault for this call, if it is the one chosen to fail.
  const Fault* fault(Call call);
  // The file a standard handle is redirected to; empty where it is not.
  const std::string& redirection(Handle handle) const;

  std::size_t inputTaken_ = 0;
  int counts_[static_cast<int>(Call::kCallKinds)] = {};
  int total_ = 0;
  Call failKind_ = Call::kRead;
  int failKindNth_ = -1;
  int failAnyNth_ = 0;
  Fault fault_;
  // Held without allocating while a run is watched for its allocations.
  std::vector<Handle> open_;
  Platform* previous_ = nullptr;
};

// Runs body until the process would end; returns its exit status.
int runToExit(const std::function<void()>& body);

}  // namespace quendix::testing
