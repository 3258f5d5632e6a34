// What DOS's error codes and handles mean to this program; Windows' codes
// 1 to 89 are DOS's (windows_errors.h). Plain functions with no DOS call in
// them, so that the host's tests can check them.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace quendix {

// A DOS version, the major number in the high byte: a type of its own, so
// that it is never passed for an error code.
enum class DosVersion : std::uint16_t {};

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): major, then minor
constexpr DosVersion dosVersion(std::uint8_t major, std::uint8_t minor) {
  return static_cast<DosVersion>(major << 8 | minor);
}

// The reason for an error code that a DOS call returned with the carry
// set, under DOS version.
Reason dosReason(std::uint16_t error, DosVersion version);

// The reason for a write that failed with error, which the table of its
// system read as reason: on DOS and on Windows alike only code 5 is a
// refusal for lack of access; a sharing or lock conflict, or a
// write-protected disk, is another failure of the write.
constexpr Reason writeReason(std::uint32_t error, Reason reason) {
  if (reason == Reason::kLocked) return Reason::kOther;
  if (reason == Reason::kAccessDenied && error != 5) return Reason::kOther;
  return reason;
}

// dosReason for a write.
Reason dosWriteReason(std::uint16_t error, DosVersion version);

// The reason for an open or a create that failed with error while the
// program had a handle free, as a duplicate of a standard handle (45h)
// tells, or not: error 4, too many open files, is that only while none is
// free. With one free, the DOS has found no room for the name: some DOSes
// answer a create in a full root directory so. That is a refusal of
// another kind (kOther), as a full subdirectory's is.
Reason dosOpenReason(std::uint16_t error, DosVersion version, bool handleFree);

// A handle that an open or a create returned: a handle of 20 or more lies
// beyond a program's own handle table, and counts as none left.
bool dosHandleUsable(std::uint16_t handle);

}  // namespace quendix
