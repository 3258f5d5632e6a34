#include "files/same_file.h"

#include <cstring>

namespace quendix {

namespace {

// Reads up to size bytes at the file's position into into, fewer only at
// the end of the file; false when a read fails. A file that cannot be read
// here (a target open for writing only) is told by its name and identity
// alone.
bool readBlock(RecordFile& file, std::uint8_t* into, std::size_t size,
               std::size_t& got) {
  got = 0;
  while (got < size) {
    const IoResult r = platform().read(file.handle, into + got, size - got);
    if (r.reason != Reason::kNone) return false;
    if (r.count == 0) break;
    got += r.count;
    file.position += r.count;
  }
  return true;
}

bool readFromStart(RecordFile& file) {
  if (file.position == 0) return true;
  if (platform().seek(file.handle, 0) != Reason::kNone) return false;
  file.position = 0;
  return true;
}

}  // namespace

bool holdSameBytes(RecordFile& a, RecordFile& b) {
  if (a.access == Access::kWriteOnly || b.access == Access::kWriteOnly ||
      !readFromStart(a) || !readFromStart(b)) {
    return false;
  }
  for (bool first = true;; first = false) {
    std::size_t aGot = 0, bGot = 0;
    if (!readBlock(a, a.transferBuffer, kTransferBufferSize, aGot) ||
        !readBlock(b, b.transferBuffer, kTransferBufferSize, bGot) ||
        aGot != bGot || (first && aGot == 0) ||
        std::memcmp(a.transferBuffer, b.transferBuffer, aGot) != 0) {
      return false;
    }
    if (aGot < kTransferBufferSize) return true;
  }
}

}  // namespace quendix
