// Windows, for the tests under wine: sets up one condition that only
// another program can make, then runs a program in the same console and
// ends with its exit status.
//
//   run_with.exe codepage CODEPAGE PROGRAM.EXE
//       the console's input and output code pages, as `chcp` sets them
//   run_with.exe pipe NAME PROGRAM.EXE
//       a named pipe NAME (\\.\pipe\...) served here; says "connected" on
//       standard error if the program connected to it

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

DWORD run(const wchar_t* program) {
  STARTUPINFOW start = {};
  start.cb = sizeof start;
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
  return 2;
}
