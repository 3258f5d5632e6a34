#include "files/held_files.h"

#include <array>
#include <cstring>

#include "files/failure.h"
#include "files/file_names.h"
#include "files/held_output.h"
#include "files/record_file.h"
#include "files/same_file.h"
#include "platform/held_in_place.h"

namespace quendix {

namespace {

struct OpenFile {
  RecordFile* file = nullptr;
  // Kept here rather than in the RecordFile, which its caller holds on the
  // stack: at up to 128 bytes an identity is much for the DOS build's small
  // stack.
  FileIdentity identity;
  FileState state;
  // Plain bytes, not a Name, whose constructor would make the table wait
  // for the program's start-up to be made.
  char openedAs[Name::kCapacity];
  std::size_t openedAsSize;
};

// What the checks hold: the table, and the identities being compared, in
// place rather than on the DOS build's small stack.
struct HeldFiles {
  // The run opens two files, the source and the target: each slot holds
  // much, at up to 128 bytes of identity, for the DOS build's memory.
  std::array<OpenFile, kOpenFileSlots> open{};
  // The identity of the file being looked at, and of a standard handle.
  FileIdentity lookedAt;
  FileIdentity standard;
  // The standard handles that the last check by identity found to be the
  // file looked at, one bit each.
  unsigned standardHandlesFound = 0;
  // The target's path, as nameTheTargetToCome took it. The freestanding
  // build, DOS's, cannot tell a standard handle's identity, so never
  // refuses one, and keeps no room for it.
  char targetToCome[__STDC_HOSTED__ ? Name::kCapacity : 1] = {};
  std::size_t targetToComeSize = 0;
};

QUENDIX_HELD_IN_PLACE HeldFiles held;

const OpenFile* slotOf(const RecordFile& file) {
  for (const OpenFile& slot : held.open) {
    if (slot.file == &file) return &slot;
  }
  return nullptr;
}

// The name check: the name as typed against each open file's, letters
// compared as DOS compares them. Nothing here is unknown.
bool isOpenUnderName(std::string_view path) {
  for (const OpenFile& open : held.open) {
    if (open.file != nullptr && equalAsDosNames(open.file->path, path)) {
      return true;
    }
  }
  return false;
}

// The resolved name: where every spelling has an inode of its own (a FAT
// file system through FUSE), only the names tell, once the directories
// are resolved. A name that the platform cannot resolve counts as
// another: its directory is not there to be resolved, so the open that
// follows finds nothing either, and the identity and the bytes still
// tell a file that is there.
bool isOpenUnderResolvedName(std::string_view path) {
  for (const OpenFile& open : held.open) {
    if (open.file != nullptr &&
        platform().sameResolvedName({open.openedAs, open.openedAsSize}, path)) {
      return true;
    }
  }
  return false;
}

// The standard handles that are the file with identity, one bit each
// (1 << handle). A handle whose identity is unknown is none of them.
unsigned standardHandlesThatAre(const FileIdentity& identity) {
  unsigned found = 0;
  for (Handle handle : {kStandardInput, kStandardOutput, kStandardError}) {
    held.standard = platform().identify(handle, {});
    if (held.standard.sameFileAs(identity)) found |= 1u << handle;
  }
  return found;
}

// Drops the output to each standard output or error of found.
void dropOutputToEach(unsigned found) {
  for (Handle handle : {kStandardOutput, kStandardError}) {
    if ((found & (1u << handle)) != 0) dropOutputTo(handle);
  }
}

// The identity, against the open files, then the standard handles. An
// unknown identity, of either side, counts as another file: the platform
// cannot tell one there (a file system without inode numbers, a standard
// handle on DOS, a handle closed at the start), and the names and the
// bytes still tell what they can. Taken as the same, it would refuse
// every run wherever an identity cannot be had.
HeldAs heldByIdentity(const FileIdentity& identity) {
  held.standardHandlesFound = 0;
  if (!identity.known()) return HeldAs::kNone;
  for (const OpenFile& open : held.open) {
    if (open.file != nullptr && open.identity.sameFileAs(identity)) {
      return HeldAs::kIdentity;
    }
  }
  held.standardHandlesFound = standardHandlesThatAre(identity);
  return held.standardHandlesFound != 0 ? HeldAs::kStandardHandle
                                        : HeldAs::kNone;
}

// The bytes: the same file, reached where neither its names nor its
// identity tell, or a copy of it; either way not a file to be written. A
// file that the open made holds nothing yet, and a read that fails counts
// as another file (same_file.h): the reads of the run meet it again.
bool holdsTheBytesOfAnOpenFile(RecordFile& file) {
  for (const OpenFile& open : held.open) {
    if (open.file != nullptr && open.file != &file &&
        holdSameBytes(*open.file, file)) {
      return true;
    }
  }
  return false;
}

// The size and the time of the last change, for a file that can only be
// written (a mirror that takes away the right to read): its bytes cannot
// be compared, and a file of an open file's size, changed last at the
// same instant as far as the platform's stamp tells, is not known to be
// another file. A genuine copy written at that instant is refused too:
// the run cannot tell it from the file itself. A state that the platform
// cannot tell counts as another: the names and the identity have
// already been asked, and a run into such a file works today.
bool hasTheSizeAndTimeOfAnOpenFile(const RecordFile& file,
                                   const FileState& state) {
  for (const OpenFile& open : held.open) {
    if (open.file != nullptr && open.file != &file &&
        open.state.sameSizeAndTimeAs(state)) {
      return true;
    }
  }
  return false;
}

// Where the source is refused as a standard handle, the other standard
// handle may be the target, named but not open yet: what was held back
// for it, and the report, would become records of it, so it gets nothing
// either. An identity unknown on either side counts as another file, as
// in the check by identity: the report then goes there.
void dropOutputToTheTargetToCome() {
  if (!__STDC_HOSTED__ || held.targetToComeSize == 0) return;
  held.lookedAt = platform().identifyByName(
      pathFromNameField({held.targetToCome, held.targetToComeSize}));
  if (!held.lookedAt.known()) return;
  dropOutputToEach(standardHandlesThatAre(held.lookedAt));
}

}  // namespace

void nameTheTargetToCome(std::string_view path) {
  if (!__STDC_HOSTED__) return;
  held.targetToComeSize =
      path.size() <= sizeof held.targetToCome ? path.size() : 0;
  std::memcpy(held.targetToCome, path.data(), held.targetToComeSize);
}

bool openFileTableHasRoom() {
  for (const OpenFile& slot : held.open) {
    if (slot.file == nullptr) return true;
  }
  return false;
}

HeldAs heldByName(std::string_view path) {
  if (isDeviceWord(path)) return HeldAs::kDevice;
  if (isOpenUnderName(path)) return HeldAs::kName;
  if (isOpenUnderResolvedName(path)) return HeldAs::kResolvedName;
  return HeldAs::kNone;
}

HeldAs heldByIdentityOfName(std::string_view spelled) {
  held.lookedAt = platform().identifyByName(spelled);
  return heldByIdentity(held.lookedAt);
}

HeldAs heldByIdentityOfHandle(Handle handle, std::string_view spelled) {
  held.lookedAt = platform().identify(handle, spelled);
  return heldByIdentity(held.lookedAt);
}

void enterOpenFile(RecordFile& file, std::string_view openedAs) {
  for (OpenFile& slot : held.open) {
    if (slot.file == nullptr) {
      slot.file = &file;
      slot.identity = held.lookedAt;
      slot.state = platform().fileState(file.handle);
      slot.openedAsSize = openedAs.size();
      std::memcpy(slot.openedAs, openedAs.data(), openedAs.size());
      return;
    }
  }
}

void leaveOpenFile(const RecordFile& file) {
  for (OpenFile& slot : held.open) {
    if (slot.file == &file) slot.file = nullptr;
  }
}

HeldAs heldByContent(RecordFile& file) {
  if (file.created) return HeldAs::kNone;
  if (file.access == Access::kWriteOnly) {
    return hasTheSizeAndTimeOfAnOpenFile(file, stateAtOpen(file))
               ? HeldAs::kSizeAndTime
               : HeldAs::kNone;
  }
  return holdsTheBytesOfAnOpenFile(file) ? HeldAs::kBytes : HeldAs::kNone;
}

void refuseHeld(HeldAs heldAs, std::string_view path) {
  if (heldAs == HeldAs::kDevice) {
    reportFailure(failure::kDeviceName, Operation::kOpen,
                  withoutExtension(path));
  }
  if (heldAs == HeldAs::kStandardHandle) {
    dropOutputToEach(held.standardHandlesFound);
    dropOutputToTheTargetToCome();
  }
  reportFailure(failure::kAlreadyOpen, Operation::kOpen, path);
}

RecordFile* openFileIn(std::size_t slot) {
  return slot < held.open.size() ? held.open[slot].file : nullptr;
}

const FileState& stateAtOpen(const RecordFile& file) {
  static const FileState unknown;
  const OpenFile* slot = slotOf(file);
  return slot != nullptr ? slot->state : unknown;
}

std::string_view openedAs(const RecordFile& file) {
  const OpenFile* slot = slotOf(file);
  if (slot == nullptr) return file.path;
  return {slot->openedAs, slot->openedAsSize};
}

// A state unknown at the open leaves nothing to compare: the platform
// cannot tell states (as a file system may not), and the source passes as
// it did at every read. A state known at the open and unknown now counts
// as changed: the file can no longer be examined, so the records read
// cannot be vouched for, and the run fails as a read would.
void refuseChangedSinceOpen(RecordFile& file) {
  const FileState& atOpen = stateAtOpen(file);
  if (!atOpen.known) return;
  if (!atOpen.sameSizeAndTimeAs(platform().fileState(file.handle))) {
    reportFailure(failure::kReadFailed, Operation::kRead, file.path);
  }
}

void closeAllRecordFiles() {
  for (OpenFile& slot : held.open) {
    if (slot.file == nullptr) continue;
    platform().close(slot.file->handle);
    slot.file->handle = -1;
    slot.file = nullptr;
  }
}

}  // namespace quendix
