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
//   run_with.exe ctrl-c TEXT PROGRAM.EXE
//   run_with.exe ctrl-break TEXT PROGRAM.EXE
//       the program's standard output passed on through here, and once
//       TEXT has come, the key's event delivered to the program as the
//       console delivers it; then "exit code 0x........" on standard
//       error, the program's status in full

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

// The event of Ctrl-C or Ctrl-Break as a console delivers it: a thread of
// the system's CtrlRoutine, started in the program, which calls the
// program's handlers. kernelbase.dll lies at one address in every process.
bool deliver(HANDLE process, DWORD event) {
  const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(::GetProcAddress(
          ::GetModuleHandleW(L"kernelbase.dll"), "CtrlRoutine")));
  if (routine == nullptr) return false;
  HANDLE thread = ::CreateRemoteThread(
      process, nullptr, 0, routine,
      reinterpret_cast<void*>(static_cast<ULONG_PTR>(event)), 0, nullptr);
  if (thread == nullptr) return false;
  ::CloseHandle(thread);
  return true;
}

DWORD interruptAfter(const wchar_t* wideText, DWORD event,
                     const wchar_t* program) {
  std::string text;
  for (const wchar_t* c = wideText; *c != L'\0'; ++c) {
    text += static_cast<char>(*c);
  }
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE reader, writer;
  if (!::CreatePipe(&reader, &writer, &inherited, 0)) return 3;
  ::SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW start = {};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  start.hStdOutput = writer;
  start.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessW(program, nullptr, nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &start, &process)) {
    return 4;
  }
  ::CloseHandle(writer);
  std::string seen;
  bool delivered = false;
  char buffer[4096];
  DWORD got;
  while (::ReadFile(reader, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    DWORD put;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), buffer, got, &put, nullptr);
    seen.append(buffer, got);
    if (!delivered && seen.find(text) != std::string::npos) {
      if (!deliver(process.hProcess, event)) return 5;
      delivered = true;
    }
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  ::GetExitCodeProcess(process.hProcess, &status);
  char line[32];
  const int length = std::snprintf(line, sizeof line, "exit code 0x%08lX\n",
                                   static_cast<unsigned long>(status));
  DWORD put;
  ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), line,
              static_cast<DWORD>(length), &put, nullptr);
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
  if (what == L"ctrl-c" || what == L"ctrl-break") {
    const DWORD event = what == L"ctrl-c" ? CTRL_C_EVENT : CTRL_BREAK_EVENT;
    return static_cast<int>(interruptAfter(argv[2], event, argv[3]));
  }
  return 2;
}
