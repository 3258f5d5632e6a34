// Windows, for the tests under wine: sets the console's input and output
// code pages, as `chcp` does, then runs a program in that console and ends
// with its exit status.
//
//   with_code_page.exe CODEPAGE PROGRAM.EXE

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const UINT codePage = static_cast<UINT>(std::wcstoul(argv[1], nullptr, 10));
  if (!::SetConsoleCP(codePage) || !::SetConsoleOutputCP(codePage)) return 3;
  STARTUPINFOW start = {};
  start.cb = sizeof start;
  PROCESS_INFORMATION process = {};
  if (!::CreateProcessW(argv[2], nullptr, nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &start, &process)) {
    return 4;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  ::GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
