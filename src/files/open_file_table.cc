#include "files/open_file_table.h"

#include <array>
#include <cstring>

#include "files/failure.h"
#include "files/file_names.h"
#include "files/record_file.h"
#include "platform/held_in_place.h"

namespace quendix {

namespace {

struct OpenFile {
  RecordFile* file = nullptr;
  // Kept here rather than in the RecordFile, which its caller holds in its
  // frame: an identity takes up to 128 bytes.
  FileIdentity identity;
  FileState state;
  // Plain bytes, not a Name, whose constructor would make the table wait
  // for the program's start-up to be made.
  char openedAs[Name::kCapacity];
  std::size_t openedAsSize;
};

// The run opens two files, the source and the target: each slot holds
// much, at up to 128 bytes of identity, for the DOS build's memory.
QUENDIX_HELD_IN_PLACE std::array<OpenFile, kOpenFileSlots> openFiles{};

const OpenFile* slotOf(const RecordFile& file) {
  for (const OpenFile& slot : openFiles) {
    if (slot.file == &file) return &slot;
  }
  return nullptr;
}

}  // namespace

bool openFileTableHasRoom() {
  for (const OpenFile& slot : openFiles) {
    if (slot.file == nullptr) return true;
  }
  return false;
}

bool isOpenUnderName(std::string_view path) {
  for (const OpenFile& open : openFiles) {
    if (open.file != nullptr && equalIgnoringCase(open.file->path, path)) {
      return true;
    }
  }
  return false;
}

bool isOpenUnderResolvedName(std::string_view path) {
  for (const OpenFile& open : openFiles) {
    if (open.file != nullptr &&
        platform().sameResolvedName({open.openedAs, open.openedAsSize}, path)) {
      return true;
    }
  }
  return false;
}

bool isOpenAsFile(const FileIdentity& identity) {
  for (const OpenFile& open : openFiles) {
    if (open.file != nullptr && open.identity.sameFileAs(identity)) {
      return true;
    }
  }
  return false;
}

RecordFile* openFileIn(std::size_t slot) {
  return slot < openFiles.size() ? openFiles[slot].file : nullptr;
}

void enterOpenFile(RecordFile& file, const FileIdentity& identity,
                   const FileState& state, std::string_view openedAs) {
  for (OpenFile& slot : openFiles) {
    if (slot.file == nullptr) {
      slot.file = &file;
      slot.identity = identity;
      slot.state = state;
      slot.openedAsSize = openedAs.size();
      std::memcpy(slot.openedAs, openedAs.data(), openedAs.size());
      return;
    }
  }
}

void leaveOpenFile(const RecordFile& file) {
  for (OpenFile& slot : openFiles) {
    if (slot.file == &file) slot.file = nullptr;
  }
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

FileIdentity& identityAtHand() {
  QUENDIX_HELD_IN_PLACE FileIdentity identity;
  return identity;
}

void refuseStandardHandlesOnOpenFiles() {
  FileIdentity& standard = identityAtHand();
  for (Handle handle : {kStandardInput, kStandardOutput, kStandardError}) {
    standard = platform().identify(handle, {});
    for (const OpenFile& open : openFiles) {
      if (open.file != nullptr && open.identity.sameFileAs(standard)) {
        reportFailure(failure::kAlreadyOpen, Operation::kOpen, open.file->path);
      }
    }
  }
}

void closeAllRecordFiles() {
  for (OpenFile& slot : openFiles) {
    if (slot.file == nullptr) continue;
    platform().close(slot.file->handle);
    slot.file->handle = -1;
    slot.file = nullptr;
  }
}

}  // namespace quendix
