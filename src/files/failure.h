// The failure report: the one way a failed open, read or write ends the
// run, and the table of the numbers it shows.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace quendix {

enum class Operation { kOpen, kRead, kWrite };

// The numbers a report can show, as "F" and the number.
namespace failure {
inline constexpr std::uint16_t kDeviceName = 6202;
inline constexpr std::uint16_t kAnswerTooLong = 6407;  // or a typed block
inline constexpr std::uint16_t kInvalidRequest = 6412;
inline constexpr std::uint16_t kAlreadyOpen = 6413;
// Access denied, or the file held by another program.
inline constexpr std::uint16_t kAccessDenied = 6414;
// A file the open was to create exists after all: it appeared since the
// existence test, or several files differ from its name in letter case only.
inline constexpr std::uint16_t kExistsAlready = 6415;
inline constexpr std::uint16_t kNotFound = 6416;
inline constexpr std::uint16_t kTooManyOpenFiles = 6417;
inline constexpr std::uint16_t kOpenRefused = 6418;  // any other reason
inline constexpr std::uint16_t kWriteDenied = 6421;
inline constexpr std::uint16_t kDiskFull = 6422;
inline constexpr std::uint16_t kWriteFailed = 6423;  // any other reason
inline constexpr std::uint16_t kReadFailed = 6500;
inline constexpr std::uint16_t kEndOfFile = 6501;
inline constexpr std::uint16_t kNoMemory = 6700;
}  // namespace failure

// The number for an open that the platform refused for reason.
std::uint16_t openFailureNumber(Reason reason);

// The number for a write of a record or a console line that stopped short
// or was refused.
std::uint16_t writeFailureNumber(const IoResult& result);

// The number for a sync or a close of the written target that failed: the
// records it should have put on the disk may not be there.
std::uint16_t storeFailureNumber(Reason reason);

// The name that a report gives the console, for a failed read of an
// answer or write of a line.
inline constexpr std::string_view kConsoleName = "CON";

// Writes "run-time error F<number>: OPEN(<name>)", or READ or WRITE as
// operation says, between line ends to standard error, then ends the run
// with status 1.
[[noreturn]] void reportFailure(std::uint16_t number, Operation operation,
                                std::string_view name);

// The stop for a processor divide fault: "run-time error R6003" and its
// description on standard error, then the end of the run with status 255.
// Safe in a signal handler: everything it reaches only writes and closes
// handles.
[[noreturn]] void reportDivideFault();

// The status of a run that the operator interrupted, the same on every
// DOS: neither success (0), nor a failure the program reports (1), nor a
// stop (255). 130 is what a POSIX shell shows for a program that SIGINT
// ended.
inline constexpr int kInterruptedStatus = 130;

// Ctrl-C or Ctrl-Break, where the platform hands them to the program
// (DOS): the end of the run with kInterruptedStatus, its files closed and
// what was converted kept, as after any failure, with no report (DOS has
// shown ^C). Returns at once, and the interrupt is ignored, once the end
// of the run is under way: that end goes on as it was.
void endInterruptedRun();

}  // namespace quendix
