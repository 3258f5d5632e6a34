#include "platform/dos/dos_errors.h"

namespace quendix {

// clang-format off
Reason dosReason(std::uint16_t error, DosVersion version) {
  const bool sharing = version >= dosVersion(3, 0);
  switch (error) {
    case 2:   // file not found
    case 3:   // path not found
    case 18:  // no more files
      return Reason::kNotFound;
    case 5:   // access denied
    case 16:  // the current directory cannot be removed
      return Reason::kAccessDenied;
    case 32:  // sharing violation
    case 33:  // lock violation
      return sharing ? Reason::kLocked : Reason::kOther;
    case 4:   // too many open files
      return Reason::kTooManyOpenFiles;
    case 1:   // invalid function
    case 12:  // invalid access code
    case 13:  // invalid data
      return Reason::kInvalid;
    case 8:   // not enough memory
      return Reason::kNoMemory;
    case 80:  // file exists
      return Reason::kAlreadyExists;
    default:
      return Reason::kOther;
  }
}
// clang-format on

Reason dosWriteReason(std::uint16_t error, DosVersion version) {
  return writeReason(error, dosReason(error, version));
}

Reason dosOpenReason(std::uint16_t error, DosVersion version, bool handleFree) {
  if (error == 4 && handleFree) return Reason::kOther;
  return dosReason(error, version);
}

bool dosHandleUsable(std::uint16_t handle) { return handle < 20; }

}  // namespace quendix
