#include "files/same_file.h"

#include <cstring>

#include "files/failure.h"

namespace quendix {

namespace {

// Reads up to size bytes at the file's position into into; fewer only at
// the end of the file. A failed read stops the run, as any read does.
std::size_t readBlock(RecordFile& file, std::uint8_t* into, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const IoResult r = platform().read(file.handle, into + got, size - got);
    if (r.reason != Reason::kNone) {
      reportFailure(failure::kReadFailed, Operation::kRead, file.path);
    }
    if (r.count == 0) break;
    got += r.count;
    file.position += r.count;
  }
  return got;
}

bool readFromStart(RecordFile& file) {
  if (file.position == 0) return true;
  if (platform().seek(file.handle, 0) != Reason::kNone) return false;
  file.position = 0;
  return true;
}

}  // namespace

bool holdSameBytes(RecordFile& a, RecordFile& b) {
  if (!readFromStart(a) || !readFromStart(b)) return false;
  for (bool first = true;; first = false) {
    const std::size_t aGot =
        readBlock(a, a.transferBuffer, kTransferBufferSize);
    const std::size_t bGot =
        readBlock(b, b.transferBuffer, kTransferBufferSize);
    if (aGot != bGot || (first && aGot == 0) ||
        std::memcmp(a.transferBuffer, b.transferBuffer, aGot) != 0) {
      return false;
    }
    if (aGot < kTransferBufferSize) return true;
  }
}

}  // namespace quendix
