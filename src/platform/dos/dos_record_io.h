// DOS's 3Fh and 40h of a handle, inline: the record loop's calls
// (platform/record_io.h), and the way of DosPlatform's read and write to
// them for every handle but standard input. What is rare, the reason of a
// failure, is told by dos_platform.cc, which knows the DOS version.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dos/runtime.h"
#include "platform/platform.h"

namespace quendix {

// The reason of a failed 3Fh or 40h, by the error code in AX.
[[gnu::cold]] Reason dosReadFailure(std::uint16_t error);
[[gnu::cold]] Reason dosWriteFailure(std::uint16_t error);

inline IoResult recordRead(Handle handle, void* buffer, std::size_t size) {
  const DosTransfer r = dosTransfer(0x3F00, static_cast<std::uint16_t>(handle),
                                    static_cast<std::uint16_t>(size), buffer);
  if (r.carry) [[unlikely]]
    return {0, dosReadFailure(r.ax)};
  return {r.ax, Reason::kNone};
}

// One call: a write that stores fewer bytes than asked has met the end of
// the medium, and a second one could only store nothing.
inline IoResult recordWrite(Handle handle, const void* buffer,
                            std::size_t size) {
  if (size == 0) [[unlikely]] {
    return {};  // 40h with CX 0 would cut the file there
  }
  const DosTransfer r = dosTransfer(0x4000, static_cast<std::uint16_t>(handle),
                                    static_cast<std::uint16_t>(size), buffer);
  if (r.carry) [[unlikely]]
    return {0, dosWriteFailure(r.ax)};
  if (r.ax < size) [[unlikely]]
    return {r.ax, Reason::kNoSpace};
  return {r.ax, Reason::kNone};
}

}  // namespace quendix
