// What Windows' error codes mean to this program: codes 1 to 89 are DOS's
// (dos_errors.h), and Windows has a few of its own. Plain functions with
// no Windows call in them, so that the host's tests can check them.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace quendix {

// The reason for a Windows error code: Windows' own codes first, then
// codes 1 to 89 as DOS with file sharing (version 3 or later) has them.
Reason windowsReason(std::uint32_t error);

// The same for a write that failed (writeReason in dos_errors.h).
Reason windowsWriteReason(std::uint32_t error);

}  // namespace quendix
