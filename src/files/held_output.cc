#include "files/held_output.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "files/failure.h"
#include "platform/held_in_place.h"
#include "platform/record_path.h"

namespace quendix {

namespace {

// Room for everything the run writes before both files are checked: the
// banner, the prompts, the lines naming both files, the date line and a
// failure report, at their longest, with room to spare. Each piece is held
// as its handle, its size in two bytes, and its bytes.
// The freestanding build, DOS's, holds nothing back (its platform has no
// cheap test of a disk file), and its memory is small: it keeps no room.
constexpr std::size_t kHeldRoom = __STDC_HOSTED__ ? 1024 : 4;
constexpr std::size_t kPieceHead = 3;

struct HeldOutput {
  bool holding[3] = {};
  bool dropped[3] = {};
  char bytes[kHeldRoom] = {};
  std::size_t size = 0;
};

QUENDIX_HELD_IN_PLACE HeldOutput held;

// Reset in place: a HeldOutput made anew would take its room on the DOS
// build's small stack.
void stopHolding() {
  for (bool& holding : held.holding) holding = false;
  held.size = 0;
}

void startAnew() {
  stopHolding();
  for (bool& dropped : held.dropped) dropped = false;
}

bool isOutputHandle(Handle handle) {
  return handle == kStandardOutput || handle == kStandardError;
}

QUENDIX_RECORD_PATH IoResult writeNow(Handle handle, const char* bytes,
                                      std::size_t size) {
  return platform().write(handle, bytes, size);
}

// Writes every piece held, in order; answers the first refusal of a piece
// for standard output, which the console would have heard.
IoResult writeHeld() {
  IoResult refused{0, Reason::kNone};
  for (std::size_t at = 0; at < held.size;) {
    const Handle handle = static_cast<std::uint8_t>(held.bytes[at]);
    const std::size_t size =
        static_cast<std::uint8_t>(held.bytes[at + 1]) |
        static_cast<std::size_t>(static_cast<std::uint8_t>(held.bytes[at + 2]))
            << 8;
    at += kPieceHead;
    if (!held.dropped[handle]) {
      const IoResult r = writeNow(handle, held.bytes + at, size);
      if (handle == kStandardOutput && r.reason != Reason::kNone &&
          refused.reason == Reason::kNone) {
        refused = r;
      }
    }
    at += size;
  }
  stopHolding();
  return refused;
}

}  // namespace

void holdBackOutputToFiles() {
  startAnew();
  Platform& os = platform();
  for (Handle handle : {kStandardOutput, kStandardError}) {
    held.holding[handle] = os.isDiskFile(handle);
  }
}

QUENDIX_RECORD_PATH IoResult writeStandard(Handle handle,
                                           std::string_view bytes) {
  if (!isOutputHandle(handle) || held.dropped[handle]) {
    return {bytes.size(), Reason::kNone};
  }
  if (!held.holding[handle]) {
    return writeNow(handle, bytes.data(), bytes.size());
  }
  if (held.size + kPieceHead + bytes.size() > kHeldRoom) {
    // Never with the run's own lines; written rather than lost.
    writeHeld();
    return writeNow(handle, bytes.data(), bytes.size());
  }
  char* piece = held.bytes + held.size;
  piece[0] = static_cast<char>(handle);
  piece[1] = static_cast<char>(bytes.size() & 0xFF);
  piece[2] = static_cast<char>(bytes.size() >> 8);
  std::memcpy(piece + kPieceHead, bytes.data(), bytes.size());
  held.size += kPieceHead + bytes.size();
  return {bytes.size(), Reason::kNone};
}

void dropOutputTo(Handle handle) {
  if (isOutputHandle(handle)) held.dropped[handle] = true;
}

Handle reportHandle() {
  if (!held.dropped[kStandardError]) return kStandardError;
  if (!held.dropped[kStandardOutput]) return kStandardOutput;
  return -1;
}

void releaseHeldOutput() {
  const IoResult refused = writeHeld();
  if (refused.reason == Reason::kAccessDenied) {
    reportFailure(failure::kWriteDenied, Operation::kWrite, kConsoleName);
  }
  if (refused.reason == Reason::kNoSpace && refused.count == 0) {
    reportFailure(failure::kDiskFull, Operation::kWrite, kConsoleName);
  }
}

void releaseHeldOutputAtEnd() {
  writeHeld();
  startAnew();
}

}  // namespace quendix
