// The failure report: the one way a failed open, read or write ends the run.
#pragma once

#include <cstdint>
#include <string_view>

namespace quendix {

enum class Operation { kOpen, kRead, kWrite };

// The numbers a report can show, as "F" and the number.
namespace failure {
inline constexpr std::uint16_t kDeviceName = 6202;
inline constexpr std::uint16_t kAnswerTooLong = 6407;  // past 32, or a block
inline constexpr std::uint16_t kInvalidRequest = 6412;
inline constexpr std::uint16_t kAlreadyOpen = 6413;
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

// Writes "run-time error F<number>: OPEN(<name>)" between line ends to
// standard error, then ends the run with status 1.
[[noreturn]] void reportFailure(std::uint16_t number, Operation operation,
                                std::string_view name);

}  // namespace quendix
