// The platform over Win32. Names are bytes as typed: in the console's input
// code page when typed at a console, otherwise in the OEM code page as on
// DOS; they reach the wide-character calls converted, and otherwise
// unchanged. Only disk files are user files. Console bytes go through
// ReadFile and WriteFile on the standard handles, never through the C
// runtime's text mode.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/letter_case.h"
#include "platform/platform.h"
#include "platform/windows/windows_errors.h"

namespace quendix {

namespace {

// windowsReason (windows_errors.cc) knows Windows' own codes by number.
static_assert(ERROR_OUTOFMEMORY == 14 && ERROR_WRITE_PROTECT == 19 &&
              ERROR_HANDLE_DISK_FULL == 39 && ERROR_DISK_FULL == 112 &&
              ERROR_ALREADY_EXISTS == 183 && ERROR_FILE_TOO_LARGE == 223);

// The code page of the names the operator answers with: typed at a
// console, its input code page; from a batch file or a pipe, the OEM code
// page that DOS-era tools speak.
UINT nameCodePage = CP_OEMCP;

// A path as the wide-character calls take it, held in place so that no
// call needs memory for its path. Empty when it does not convert.
class WidePath {
 public:
  explicit WidePath(std::string_view path) {
    chars_[0] = L'\0';
    if (path.empty() || path.size() >= kSize) return;
    const int wide = ::MultiByteToWideChar(nameCodePage, 0, path.data(),
                                           static_cast<int>(path.size()),
                                           chars_, static_cast<int>(kSize - 1));
    chars_[wide > 0 ? wide : 0] = L'\0';
  }

  const wchar_t* c_str() const { return chars_; }

 private:
  static constexpr std::size_t kSize = 256;
  wchar_t chars_[kSize];
};

bool isSlash(char c) { return c == '\\' || c == '/'; }

// \\.\ names a device (a pipe, a port, a volume), never a disk file; so
// does \\?\ or \??\ followed by anything but a drive (C:\) or UNC\:
// \\?\pipe\, \??\pipe\ and \\?\GLOBALROOT\Device\NamedPipe\ reach
// the pipes as well. Such a name is refused before anything is opened, so
// that no pipe gets connected.
bool isDeviceNamespace(std::string_view path) {
  if (path.size() < 4) return false;
  const bool dotted = isSlash(path[0]) && isSlash(path[1]) && path[2] == '.' &&
                      isSlash(path[3]);
  const bool longForm = isSlash(path[0]) && isSlash(path[3]) &&
                        ((isSlash(path[1]) && path[2] == '?') ||
                         (path[1] == '?' && path[2] == '?'));
  if (dotted) return true;
  if (!longForm) return false;
  const std::string_view rest = path.substr(4);
  const auto letter = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  };
  const bool drive =
      rest.size() >= 3 && letter(rest[0]) && rest[1] == ':' && isSlash(rest[2]);
  const bool unc = rest.size() >= 4 && (rest[0] == 'U' || rest[0] == 'u') &&
                   (rest[1] == 'N' || rest[1] == 'n') &&
                   (rest[2] == 'C' || rest[2] == 'c') && isSlash(rest[3]);
  return !drive && !unc;
}

HANDLE native(Handle handle) {
  switch (handle) {
    case kStandardInput: return ::GetStdHandle(STD_INPUT_HANDLE);
    case kStandardOutput: return ::GetStdHandle(STD_OUTPUT_HANDLE);
    case kStandardError: return ::GetStdHandle(STD_ERROR_HANDLE);
    default: return reinterpret_cast<HANDLE>(handle);
  }
}

Handle ours(HANDLE handle) { return reinterpret_cast<Handle>(handle); }

OpenResult open(std::string_view path, DWORD access, DWORD disposition) {
  if (isDeviceNamespace(path)) return {-1, Reason::kDevice};
  // Held for the run: others may read the file, no other program may
  // write it, and none may open it for writing while the run does.
  HANDLE h =
      ::CreateFileW(WidePath(path).c_str(), access, FILE_SHARE_READ, nullptr,
                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {-1, windowsReason(::GetLastError())};
  // A console, NUL, a printer port or a pipe is no user file.
  if (::GetFileType(h) != FILE_TYPE_DISK) {
    ::CloseHandle(h);
    return {-1, Reason::kDevice};
  }
  // The read-only attribute refuses writing to everyone, as on DOS, also
  // where the system would let an administrator write.
  BY_HANDLE_FILE_INFORMATION info;
  if ((access & GENERIC_WRITE) && ::GetFileInformationByHandle(h, &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) {
    ::CloseHandle(h);
    return {-1, Reason::kAccessDenied};
  }
  return {ours(h), Reason::kNone};
}

// The full name of path in UTF-8, as GetFullPathNameW makes it; its size,
// or 0 when it cannot be made or does not fit.
std::size_t fullName(std::string_view path, char* into, std::size_t size) {
  if (isDeviceNamespace(path)) return 0;
  wchar_t full[MAX_PATH];
  const DWORD length =
      ::GetFullPathNameW(WidePath(path).c_str(), MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH) return 0;
  const int converted =
      ::WideCharToMultiByte(CP_UTF8, 0, full, static_cast<int>(length), into,
                            static_cast<int>(size), nullptr, nullptr);
  return converted > 0 ? static_cast<std::size_t>(converted) : 0;
}

// The file's volume and index, which tell it from every other file.
bool identityOf(HANDLE h, DWORD parts[3]) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(h, &info)) return false;
  parts[0] = info.dwVolumeSerialNumber;
  parts[1] = info.nFileIndexHigh;
  parts[2] = info.nFileIndexLow;
  return true;
}

FileIdentity identityOfHandle(HANDLE h) {
  DWORD parts[3];
  if (!identityOf(h, parts)) return {};
  FileIdentity identity;
  std::memcpy(identity.bytes, parts, sizeof parts);
  identity.size = sizeof parts;
  return identity;
}

// The file that path names now, opened for no access at all and sharing
// everything, which no other open's sharing mode refuses; the program's
// own hold on the source included. INVALID_HANDLE_VALUE where it cannot
// be opened, with the reason in GetLastError.
HANDLE openForNoAccess(std::string_view path) {
  return ::CreateFileW(WidePath(path).c_str(), 0,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

FaultHandler divideFaultHandler = nullptr;

// The filter of exceptions that nothing else handles. The program divides
// only by constants, so its own arithmetic raises no divide exception;
// what can get here is a divide fault in a library it calls. That one ends
// the run as a divide fault on DOS does; any other exception (an overflow
// of INT_MIN / -1 included) goes on to the system's own handling, and a
// debugger that is attached sees it first.
LONG WINAPI onException(EXCEPTION_POINTERS* info) {
  if (info->ExceptionRecord->ExceptionCode == EXCEPTION_INT_DIVIDE_BY_ZERO &&
      divideFaultHandler != nullptr) {
    divideFaultHandler();
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

// Ctrl-C and Ctrl-Break end the run through the program's handler for
// them (startProcess's onInterrupt), with Windows's own status for them.
// Windows calls the console's control handler on a thread of its own
// while the program's thread goes on, so the two take turns: the
// program's thread holds `running` from its start and lets it go only
// while it waits for standard input, and, once an interrupt is pending,
// at its next read or write or its end, until the interrupt has been
// dealt with. The program's handler runs holding it, so that no record is
// cut in two and no file is half closed. Where the run is already ending,
// that handler returns, the interrupt is ignored, and the end goes on.
CRITICAL_SECTION running;
DWORD programThread = 0;
FaultHandler interruptHandler = nullptr;
std::atomic<bool> interrupted = false;
HANDLE interruptArrived = nullptr;  // set while interrupted
// The end of the run is the one that an interrupt set off.
std::atomic<bool> endingForInterrupt = false;

BOOL WINAPI onConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  interrupted = true;
  ::SetEvent(interruptArrived);
  ::EnterCriticalSection(&running);
  endingForInterrupt = true;
  interruptHandler();
  endingForInterrupt = false;
  interrupted = false;
  ::ResetEvent(interruptArrived);
  ::LeaveCriticalSection(&running);
  return TRUE;
}

// Where the program's thread gives way to a pending interrupt: before the
// call it begins, until the interrupt has ended the run or been ignored.
void yieldToInterrupt() {
  if (::GetCurrentThreadId() != programThread) return;
  while (interrupted) {
    ::LeaveCriticalSection(&running);
    ::Sleep(1);
    ::EnterCriticalSection(&running);
  }
}

// A read of standard input, which may wait for ever (for an answer, or a
// pipe's writer): a pending interrupt is let in meanwhile. At a console,
// Ctrl-C and Ctrl-Break cut the read short with nothing read, as Ctrl-Z
// Enter ends it; the handler is then given time to come.
BOOL readStandardInput(void* buffer, std::size_t size, DWORD& got) {
  HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode;
  const bool console = ::GetConsoleMode(input, &mode) != 0;
  ::LeaveCriticalSection(&running);
  ::SetLastError(ERROR_SUCCESS);
  const BOOL done =
      ::ReadFile(input, buffer, static_cast<DWORD>(size), &got, nullptr);
  const DWORD error = ::GetLastError();
  if (console && got == 0) ::WaitForSingleObject(interruptArrived, 500);
  ::EnterCriticalSection(&running);
  yieldToInterrupt();
  ::SetLastError(error);
  return done;
}

class WindowsPlatform final : public Platform {
 public:
  void startProcess(FaultHandler onFault, FaultHandler onInterrupt) override {
    ::InitializeCriticalSection(&running);
    ::EnterCriticalSection(&running);
    programThread = ::GetCurrentThreadId();
    interruptHandler = onInterrupt;
    interruptArrived = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::SetConsoleCtrlHandler(onConsoleControl, TRUE);
    divideFaultHandler = onFault;
    ::SetUnhandledExceptionFilter(onException);
    // Failures are reported by the program, not in message boxes.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    DWORD mode;
    if (::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode)) {
      nameCodePage = ::GetConsoleCP();
    }
  }

  bool takesWholeName(std::string_view) override { return true; }

  bool exists(std::string_view path) override {
    if (isDeviceNamespace(path)) return true;  // a device exists
    return ::GetFileAttributesW(WidePath(path).c_str()) !=
           INVALID_FILE_ATTRIBUTES;
  }

  // Windows file systems ignore letter case, as DOS does.
  int findOtherCaseSpellings(std::string_view, std::string_view,
                             std::span<char>) override {
    return 0;
  }

  OpenResult openFile(std::string_view path, Access access) override {
    DWORD rights = GENERIC_READ | GENERIC_WRITE;
    if (access == Access::kReadOnly) rights = GENERIC_READ;
    if (access == Access::kWriteOnly) rights = GENERIC_WRITE;
    return open(path, rights, OPEN_EXISTING);
  }

  OpenResult createFile(std::string_view path) override {
    return open(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
  }

  // The open holds the file by its sharing mode.
  Reason hold(Handle, Access) override { return Reason::kNone; }

  FileState fileState(Handle handle) override {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(native(handle), &info)) return {};
    return {
        .known = true,
        .size = std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow,
        .changed = std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32 |
                   info.ftLastWriteTime.dwLowDateTime};
  }

  // The full names that Windows makes of the paths, "." and ".." gone.
  bool sameResolvedName(std::string_view a, std::string_view b) override {
    char aFull[4 * MAX_PATH], bFull[4 * MAX_PATH];
    const std::size_t aSize = fullName(a, aFull, sizeof aFull);
    const std::size_t bSize = fullName(b, bFull, sizeof bFull);
    return aSize > 0 && bSize > 0 &&
           equalAsDosNames({aFull, aSize}, {bFull, bSize});
  }

  // The file that the name leads to now, opened for no access at all.
  bool leadsTo(std::string_view path, Handle handle) override {
    DWORD open[3];
    if (isDeviceNamespace(path) || !identityOf(native(handle), open)) {
      return true;
    }
    HANDLE h = openForNoAccess(path);
    if (h == INVALID_HANDLE_VALUE) {
      return windowsReason(::GetLastError()) != Reason::kNotFound;
    }
    DWORD named[3];
    const bool known = identityOf(h, named);
    ::CloseHandle(h);
    return !known || std::memcmp(named, open, sizeof open) == 0;
  }

  IoResult read(Handle handle, void* buffer, std::size_t size) override {
    yieldToInterrupt();
    DWORD got = 0;
    const BOOL done = handle == kStandardInput
                          ? readStandardInput(buffer, size, got)
                          : ::ReadFile(native(handle), buffer,
                                       static_cast<DWORD>(size), &got, nullptr);
    if (!done) {
      const DWORD error = ::GetLastError();
      // A pipe whose writer has gone is the end of the input.
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
        return {0, Reason::kNone};
      }
      return {0, windowsReason(error)};
    }
    return {got, Reason::kNone};
  }

  IoResult write(Handle handle, const void* buffer, std::size_t size) override {
    // A line on the console is no place to stop: the console's state is
    // half way between two lines there.
    if (handle != kStandardOutput && handle != kStandardError) {
      yieldToInterrupt();
    }
    const char* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
      DWORD put = 0;
      if (!::WriteFile(native(handle), bytes + done,
                       static_cast<DWORD>(size - done), &put, nullptr)) {
        return {done, windowsWriteReason(::GetLastError())};
      }
      if (put == 0) return {done, Reason::kNoSpace};
      done += put;
    }
    return {done, Reason::kNone};
  }

  // The end of the file is set where the file pointer stands.
  Reason truncate(Handle handle, std::uint64_t size) override {
    const Reason moved = seek(handle, size);
    if (moved != Reason::kNone) return moved;
    if (!::SetEndOfFile(native(handle))) {
      return windowsReason(::GetLastError());
    }
    return Reason::kNone;
  }

  Reason seek(Handle handle, std::uint64_t offset) override {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(native(handle), to, nullptr, FILE_BEGIN)) {
      return windowsReason(::GetLastError());
    }
    return Reason::kNone;
  }

  Reason sync(Handle handle) override {
    if (!::FlushFileBuffers(native(handle))) {
      const DWORD error = ::GetLastError();
      // A file system with nothing to flush says so.
      if (error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED) {
        return Reason::kNone;
      }
      return windowsWriteReason(error);
    }
    return Reason::kNone;
  }

  // Windows has no call to force a directory; on NTFS the flush of the
  // file also commits the log that holds its new directory entry.
  Reason syncDirectory(std::string_view, Handle) override {
    return Reason::kNone;
  }

  Reason close(Handle handle) override {
    if (!::CloseHandle(native(handle))) return windowsReason(::GetLastError());
    return Reason::kNone;
  }

  FileIdentity identify(Handle handle, std::string_view) override {
    return identityOfHandle(native(handle));
  }

  // Opened for no access at all, so that the target's writing open never
  // meets the source as a file held by another program.
  FileIdentity identifyByName(std::string_view path) override {
    if (isDeviceNamespace(path)) return {};
    HANDLE h = openForNoAccess(path);
    if (h == INVALID_HANDLE_VALUE) return {};
    const FileIdentity identity = ::GetFileType(h) == FILE_TYPE_DISK
                                      ? identityOfHandle(h)
                                      : FileIdentity{};
    ::CloseHandle(h);
    return identity;
  }

  bool isDiskFile(Handle handle) override {
    return ::GetFileType(native(handle)) == FILE_TYPE_DISK;
  }

  // A real console: FILE_TYPE_CHAR holds for NUL as well.
  bool isTerminal(Handle handle) override {
    DWORD mode;
    return ::GetConsoleMode(native(handle), &mode) != 0;
  }

  void discardTypedInput() override {
    ::FlushConsoleInputBuffer(::GetStdHandle(STD_INPUT_HANDLE));
  }

  // A console shows the DOS code page as it is, unless it was switched to
  // UTF-8 (chcp 65001).
  TerminalCharset terminalCharset() override {
    return ::GetConsoleOutputCP() == CP_UTF8 ? TerminalCharset::kUtf8
                                             : TerminalCharset::kDosCodePage;
  }

  char16_t dosCharacter(std::uint8_t index) override {
    const char byte = static_cast<char>(0x80 | index);
    wchar_t wide = L'?';
    ::MultiByteToWideChar(CP_OEMCP, 0, &byte, 1, &wide, 1);
    return static_cast<char16_t>(wide);
  }

  // /? asks for help, as it does of the commands of cmd.exe, and a line of
  // text ends in CR LF. The zip has the manual beside the program.
  CommandLineHabits commandLineHabits() override {
    return {true, "\r\n", "The manual: QUENDIX.TXT, beside the program."};
  }

  void* allocate(std::size_t size) override { return std::malloc(size); }
  void release(void* block) override { std::free(block); }

  ClockReading readClock() override {
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    ClockReading r;
    r.hour = now.wHour;
    r.minute = now.wMinute;
    r.second = now.wSecond;
    r.hundredths = static_cast<std::uint16_t>(now.wMilliseconds / 10);
    r.year = now.wYear;
    r.month = now.wMonth;
    r.day = now.wDay;
    return r;
  }

  // An end that an interrupt set off has Windows's status for Ctrl-C,
  // which is what a batch file and cmd.exe know it by.
  [[noreturn]] void endProcess(int status) override {
    yieldToInterrupt();
    ::ExitProcess(endingForInterrupt ? STATUS_CONTROL_C_EXIT
                                     : static_cast<UINT>(status));
  }
};

}  // namespace

Platform& nativePlatform() {
  static WindowsPlatform windows;
  return windows;
}

}  // namespace quendix
