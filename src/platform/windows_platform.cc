// The platform over Win32. Names are bytes as typed, in the OEM code page
// as on DOS; they reach the wide-character calls converted, and otherwise
// unchanged. Only disk files are user files. Console bytes go through
// ReadFile and WriteFile on the standard handles, never through the C
// runtime's text mode.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace quendix {

namespace {

// The DOS error codes, as Windows still reports them.
Reason reasonFor(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:       // 2
    case ERROR_PATH_NOT_FOUND:       // 3
    case ERROR_NO_MORE_FILES:        // 18
      return Reason::kNotFound;
    case ERROR_ACCESS_DENIED:        // 5
    case ERROR_CURRENT_DIRECTORY:    // 16
    case ERROR_SHARING_VIOLATION:    // 32
    case ERROR_LOCK_VIOLATION:       // 33
    case ERROR_WRITE_PROTECT:
      return Reason::kAccessDenied;
    case ERROR_TOO_MANY_OPEN_FILES:  // 4
      return Reason::kTooManyOpenFiles;
    case ERROR_INVALID_FUNCTION:     // 1
    case ERROR_INVALID_ACCESS:       // 12
    case ERROR_INVALID_DATA:         // 13
      return Reason::kInvalid;
    case ERROR_FILE_EXISTS:          // 80
    case ERROR_ALREADY_EXISTS:
      return Reason::kAlreadyExists;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return Reason::kNoMemory;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
      return Reason::kNoSpace;
    // Whatever is not listed ends here, for example ERROR_BROKEN_PIPE from a write whose reader
    // has gone.
    default:
      return Reason::kOther;
  }
}

// Converts in two passes: the first call has no output buffer and returns the length needed, the
// second fills a string of that size. The source length is passed explicitly, so no terminator is
// counted; the wstring supplies its own for c_str().
std::wstring widePath(std::string_view path) {
  // MultiByteToWideChar treats a source length of 0 as an error, so an empty name has to return
  // before it.
  if (path.empty()) return {};
  const int size = static_cast<int>(path.size());
  const int wide = ::MultiByteToWideChar(CP_OEMCP, 0, path.data(), size,
                                         nullptr, 0);
  std::wstring result(static_cast<std::size_t>(wide), L'\0');
  ::MultiByteToWideChar(CP_OEMCP, 0, path.data(), size, result.data(), wide);
  return result;
}

// The three standard values are looked up at each use; any other value is a HANDLE that ours()
// cast, and is cast back unchanged.
HANDLE native(Handle handle) {
  switch (handle) {
    case kStandardInput: return ::GetStdHandle(STD_INPUT_HANDLE);
    case kStandardOutput: return ::GetStdHandle(STD_OUTPUT_HANDLE);
    case kStandardError: return ::GetStdHandle(STD_ERROR_HANDLE);
    default: return reinterpret_cast<HANDLE>(handle);
  }
}

Handle ours(HANDLE handle) { return reinterpret_cast<Handle>(handle); }

// The one way to a file handle, for both openFile and createFile. Once CreateFileW has succeeded,
// each refusal closes the handle before it returns -1, so a caller owns a handle only when the
// reason is kNone.
OpenResult open(std::string_view path, DWORD access, DWORD disposition) {
  HANDLE h = ::CreateFileW(widePath(path).c_str(), access,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {-1, reasonFor(::GetLastError())};
  // A console, NUL, a printer port or a pipe is no user file.
  if (::GetFileType(h) != FILE_TYPE_DISK) {
    ::CloseHandle(h);
    return {-1, Reason::kDevice};
  }
  // The read-only attribute refuses writing to everyone, as on DOS, also
  // where the system would let an administrator write.
  BY_HANDLE_FILE_INFORMATION info;
  // The order of the tests matters: info is uninitialised until the query succeeds, and a file
  // opened for reading alone skips the check.
  if ((access & GENERIC_WRITE) && ::GetFileInformationByHandle(h, &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) {
    ::CloseHandle(h);
    return {-1, Reason::kAccessDenied};
  }
  return {ours(h), Reason::kNone};
}

// Kept outside the class because Windows calls the filter as a plain function, with no argument
// for an object.
FaultHandler divideFaultHandler = nullptr;

LONG WINAPI onException(EXCEPTION_POINTERS* info) {
  if (info->ExceptionRecord->ExceptionCode == EXCEPTION_INT_DIVIDE_BY_ZERO &&
      divideFaultHandler != nullptr) {
    divideFaultHandler();
  }
  // Reached for every other exception, and after a division fault if the handler returns: the
  // system's default handling then goes on.
  return EXCEPTION_CONTINUE_SEARCH;
}

class WindowsPlatform final : public Platform {
 public:
  void startProcess(FaultHandler onFault) override {
    // Set before the filter is installed, so the filter cannot run and find it still null.
    divideFaultHandler = onFault;
    ::SetUnhandledExceptionFilter(onException);
    // Failures are reported by the program, not in message boxes.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  }

  Reason getAttributes(std::string_view path) override {
    // Only success or failure is used; the attribute bits are dropped, so a directory gives kNone
    // as well.
    if (::GetFileAttributesW(widePath(path).c_str()) ==
        INVALID_FILE_ATTRIBUTES) {
      return reasonFor(::GetLastError());
    }
    return Reason::kNone;
  }

  OpenResult openFile(std::string_view path, Access access) override {
    DWORD rights = GENERIC_READ | GENERIC_WRITE;
    if (access == Access::kReadOnly) rights = GENERIC_READ;
    if (access == Access::kWriteOnly) rights = GENERIC_WRITE;
    return open(path, rights, OPEN_EXISTING);
  }

  OpenResult createFile(std::string_view path) override {
    // CREATE_NEW fails when the name exists, which comes back as kAlreadyExists; an existing file
    // is never truncated.
    return open(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
  }

  // Makes a single ReadFile call, so a pipe or console may give fewer bytes than asked. A count of
  // 0 with kNone is how the end of input shows.
  IoResult read(Handle handle, void* buffer, std::size_t size) override {
    DWORD got = 0;
    if (!::ReadFile(native(handle), buffer, static_cast<DWORD>(size), &got,
                    nullptr)) {
      const DWORD error = ::GetLastError();
      // A pipe whose writer has gone is the end of the input.
      if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
        return {0, Reason::kNone};
      }
      return {0, reasonFor(error)};
    }
    return {got, Reason::kNone};
  }

  IoResult write(Handle handle, const void* buffer,
                 std::size_t size) override {
    const char* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    // WriteFile may take only part of the bytes, so the rest is offered again: of 10 bytes with 4
    // taken, the next call starts at byte 4 with 6 left. A size of 0 makes no call and succeeds.
    while (done < size) {
      DWORD put = 0;
      if (!::WriteFile(native(handle), bytes + done,
                       static_cast<DWORD>(size - done), &put, nullptr)) {
        // The count covers the earlier rounds, so the caller can tell a partial write from one
        // that stored nothing.
        return {done, reasonFor(::GetLastError())};
      }
      // Success with nothing written would otherwise repeat forever; it is reported as a full
      // disk.
      if (put == 0) return {done, Reason::kNoSpace};
      done += put;
    }
    return {done, Reason::kNone};
  }

  Reason seek(Handle handle, std::uint64_t offset) override {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(native(handle), to, nullptr, FILE_BEGIN)) {
      return reasonFor(::GetLastError());
    }
    return Reason::kNone;
  }

  Reason close(Handle handle) override {
    if (!::CloseHandle(native(handle))) return reasonFor(::GetLastError());
    return Reason::kNone;
  }

  FileIdentity identify(Handle handle) override {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(native(handle), &info)) return {};
    // Volume serial number and file index together name the file itself, so two handles opened
    // through different spellings of a path compare equal. The high half is widened before the
    // shift, as shifting a 32-bit value by 32 is undefined: high 1 and low 2 give 0x100000002.
    return {info.dwVolumeSerialNumber,
            (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) |
                info.nFileIndexLow};
  }

  // A real console: FILE_TYPE_CHAR holds for NUL as well.
  bool isTerminal(Handle handle) override {
    DWORD mode;
    // The call succeeds only on a console handle; the mode it fetches is not used.
    return ::GetConsoleMode(native(handle), &mode) != 0;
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
    // Whole hundredths, cut and not rounded: 999 ms gives 99, so the value never reaches 100.
    r.hundredths = static_cast<std::uint16_t>(now.wMilliseconds / 10);
    r.year = now.wYear;
    r.month = now.wMonth;
    r.day = now.wDay;
    return r;
  }

  void endProcess(int status) override {
    ::ExitProcess(static_cast<UINT>(status));
  }
};

}  // namespace

// The object is built at the first call and shared by all later ones.
Platform& nativePlatform() {
  static WindowsPlatform windows;
  return windows;
}

}  // namespace quendix
