// Windows, for the tests under wine: sets up one condition that only
// another program can make, then runs a program in the same console and
// ends with its exit status.
//
//   run_with.exe codepage CODEPAGE PROGRAM.EXE
//       the console's input and output code pages, as `chcp` sets them
//   run_with.exe pipe NAME PROGRAM.EXE
//       a named pipe NAME (\\.\pipe\...) served here; says "connected" on
//       standard error if the program connected to it
//   run_with.exe output NAME PROGRAM.EXE
//       the program's standard output appended to the file NAME, opened
//       here as cmd.exe opens it for >>
//   run_with.exe error NAME PROGRAM.EXE
//       the same for standard error, as cmd.exe opens it for 2>>
//   run_with.exe hardlink NEW*EXISTING PROGRAM.EXE
//   run_with.exe symlink NEW*EXISTING PROGRAM.EXE
//       NEW made a hard link (CreateHardLinkW) or a symbolic link
//       (CreateSymbolicLinkW) to the file EXISTING first; ends with 3
//       where the system cannot make it
//   run_with.exe hold NAME PROGRAM.EXE
//       the file NAME held open here for reading, shared for reading
//       only, as a program does that reads it and lets none write it

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

DWORD run(const wchar_t* program, HANDLE output = nullptr,
          HANDLE error = nullptr) {
  STARTUPINFOW start = {};
  start.cb = sizeof start;
  if (output != nullptr || error != nullptr) {
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput =
        output != nullptr ? output : ::GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError =
        error != nullptr ? error : ::GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessW(program, nullptr, nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &start, &process)) {
    return 4;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  ::GetExitCodeProcess(process.hProcess, &status);
  return status;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  const std::wstring what = argv[1];
  if (what == L"codepage") {
    const UINT codePage = static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10));
    if (!::SetConsoleCP(codePage) || !::SetConsoleOutputCP(codePage)) return 3;
    return static_cast<int>(run(argv[3]));
  }
  if (what == L"pipe") {
    HANDLE pipe =
        ::CreateNamedPipeW(argv[2], PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                           PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) return 3;
    OVERLAPPED waiting = {};
    waiting.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::ConnectNamedPipe(pipe, &waiting);
    const DWORD status = run(argv[3]);
    if (::WaitForSingleObject(waiting.hEvent, 0) == WAIT_OBJECT_0) {
      std::fputs("connected\n", stderr);
    }
    return static_cast<int>(status);
  }
  if (what == L"output" || what == L"error") {
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE file = ::CreateFileW(argv[2], FILE_APPEND_DATA | SYNCHRONIZE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    const DWORD status =
        what == L"output" ? run(argv[3], file) : run(argv[3], nullptr, file);
    ::CloseHandle(file);
    return static_cast<int>(status);
  }
  if (what == L"hardlink" || what == L"symlink") {
    const std::wstring names = argv[2];
    const std::size_t star = names.find(L'*');
    if (star == std::wstring::npos) return 2;
    const std::wstring made = names.substr(0, star);
    const std::wstring existing = names.substr(star + 1);
    const bool linked =
        what == L"hardlink"
            ? ::CreateHardLinkW(made.c_str(), existing.c_str(), nullptr)
            : ::CreateSymbolicLinkW(made.c_str(), existing.c_str(), 0);
    if (!linked) return 3;
    return static_cast<int>(run(argv[3]));
  }
  if (what == L"hold") {
    HANDLE file = ::CreateFileW(argv[2], GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    const DWORD status = run(argv[3]);
    ::CloseHandle(file);
    return static_cast<int>(status);
  }
  return 2;
}
