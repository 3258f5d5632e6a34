// Runs the built quendix as a child process with its standard handles on
// pipes or on a pseudo-terminal, and collects what it wrote. Built with
// QUENDIX_WINE, it runs the Windows build under wine instead.
#pragma once

#include <string>
#include <vector>

namespace quendix::testing {

enum class ConsoleKind {
  kPipes,     // standard input, output and error on three pipes
  kMerged,    // as kPipes, but output and error on one pipe, in order
  kTerminal,  // input and output on one pseudo-terminal (echo off, raw
              // output), standard error on a pipe
};

struct RunOptions {
  std::vector<std::string> arguments;  // the program's command line
  std::string input;
  std::string directory = ".";  // the child's working directory
  ConsoleKind console = ConsoleKind::kPipes;
  // Standard output goes to this file instead (kPipes only).
  std::string outputFile;
  bool closeOutput = false;        // start with descriptor 1 closed
  bool nonBlockingInput = false;   // the input pipe is in O_NONBLOCK mode
  int inputDelayMs = 0;            // wait this long before writing input
  bool nobodyReadsOutput = false;  // the output pipe's reader is gone
  long fileSizeLimit = -1;         // RLIMIT_FSIZE in bytes, if not -1
  long dataLimit = -1;             // RLIMIT_DATA in bytes, if not -1
  // kTerminal only: CR ends a typed line as it is (ICRNL off, VEOL CR), and
  // standard error goes to the terminal too.
  bool carriageReturnEndsLines = false;
  bool errorsOnTerminal = false;
  // Typed once the output shows after, each in turn; for a terminal that
  // must see its program start first (wine's console).
  struct Typing {
    std::string after;
    std::string text;
  };
  std::vector<Typing> typing;
  // Under wine: the first two arguments of run_with.exe, which then runs
  // the program ("codepage", "65001"; "pipe", NAME).
  std::vector<std::string> runWith;
  // Set in the child's environment, as "NAME=value".
  std::vector<std::string> environment;
  // Once this text has appeared on standard output, send signal. Until
  // the program ends, its standard input then stays open after input.
  std::string signalAfter;
  int signal = 0;
  // Sent as soon as the text shows, not after a pause that lets the
  // program get to its next read first: it meets the program wherever it
  // is.
  bool signalAtOnce = false;
  // kPipes: standard input stays open after input until the program ends,
  // which then waits at a read for more.
  bool keepInputOpen = false;
  // kTerminal: the terminal is the program's controlling terminal, so that
  // Ctrl-C typed at it (typing) sends SIGINT, as an operator's does.
  bool controllingTerminal = false;
};

struct RunResult {
  int status = -1;  // exit status; 128 + n for signal n; -1 for a hang
  std::string output;
  std::string errors;
  // kTerminal only: bytes typed that nobody read, left for the next program.
  int typedInputLeft = -1;
};

// Runs the program once, or where wine failed to start it (below), again,
// at most twice, with a line in the test's log.
RunResult runQuendix(const RunOptions& options);

// A start that wine itself failed, not a run of the program: a failure
// status with nothing written anywhere. The program's first write is its
// banner (or the line or report its arguments ask for), and run_with.exe
// always ends with its "exit code" line; a run that shows neither is one
// where wine handed over no standard handles, so that the program could
// read no answer and write nothing, and ended before it opened a file.
// Seen once in a few thousand starts, on freshly installed machines. A
// fault of the program fails the same way each time, and still fails.
// Such a run is made again at most this many times. Where r is one, the
// answer is true, and the test's log says that the run is made again.
inline constexpr int kWineStartsAgain = 2;
bool wineFailedToStart(const RunResult& r);

// For a test that starts the program itself: its command line, made
// before the fork (the program, or wine64 and the program, through
// run_with.exe when asked, then the arguments; it points into options),
// and the exec in the child, which sets up wine where it runs and ends
// the child with 127 where the exec fails.
std::vector<char*> quendixCommandLine(const RunOptions& options);
[[noreturn]] void execQuendix(const std::vector<char*>& command);

#ifdef QUENDIX_WINE
inline constexpr bool kUnderWine = true;
#else
inline constexpr bool kUnderWine = false;
#endif

}  // namespace quendix::testing
