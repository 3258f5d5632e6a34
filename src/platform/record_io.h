// The record loop's reads and writes (app/record_loop.cc), the three calls
// that every record makes. Elsewhere they are the installed platform's
// read and write, which a test may replace with its own. The DOS build has
// its one platform only, and there they are that platform's own 3Fh and
// 40h, made inline in the loop with nothing around them
// (platform/dos/dos_record_io.h): the same calls, with the same answers,
// as DosPlatform's read and write make for a file or standard output.
#pragma once

#include <cstddef>

#include "platform/platform.h"

#if defined(__i386__) && __STDC_HOSTED__ == 0
#include "platform/dos/dos_record_io.h"
#else
namespace quendix {

inline IoResult recordRead(Handle handle, void* buffer, std::size_t size) {
  return platform().read(handle, buffer, size);
}

inline IoResult recordWrite(Handle handle, const void* buffer,
                            std::size_t size) {
  return platform().write(handle, buffer, size);
}

}  // namespace quendix
#endif
