#include "platform/windows/windows_errors.h"

#include "platform/dos/dos_errors.h"

namespace quendix {

// clang-format off
Reason windowsReason(std::uint32_t error) {
  // Codes that Windows reports where DOS's calls report none, or another:
  // DOS asks its critical-error handler about a write-protected disk, and
  // its write shows a full disk by writing less.
  switch (error) {
    case 19:   // ERROR_WRITE_PROTECT
      return Reason::kAccessDenied;
    case 14:   // ERROR_OUTOFMEMORY
      return Reason::kNoMemory;
    case 39:   // ERROR_HANDLE_DISK_FULL
    case 112:  // ERROR_DISK_FULL
    case 223:  // ERROR_FILE_TOO_LARGE
      return Reason::kNoSpace;
    case 183:  // ERROR_ALREADY_EXISTS
      return Reason::kAlreadyExists;
    default:
      break;
  }
  constexpr std::uint32_t kLastDosCode = 89;
  if (error > kLastDosCode) return Reason::kOther;
  return dosReason(static_cast<std::uint16_t>(error), dosVersion(3, 0));
}
// clang-format on

Reason windowsWriteReason(std::uint32_t error) {
  return writeReason(error, windowsReason(error));
}

}  // namespace quendix
