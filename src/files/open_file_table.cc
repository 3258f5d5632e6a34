#include "files/open_file_table.h"

#include <array>

#include "files/file_names.h"
#include "files/record_file.h"
#include "platform/memory_asked.h"

namespace quendix {

namespace {

struct OpenFile {
  RecordFile* file = nullptr;
  // Kept here rather than in the RecordFile, which its caller holds on the
  // stack: at up to 128 bytes an identity is much for the DOS build's small
  // stack.
  FileIdentity identity;
};

// A record file open holds a block of the platform's memory: there are
// never more open than the platform gives blocks at once.
std::array<OpenFile, QUENDIX_BLOCKS_AT_ONCE> openFiles{};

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

bool isOpenAsFile(const FileIdentity& identity) {
  for (const OpenFile& open : openFiles) {
    if (open.file != nullptr && open.identity.sameFileAs(identity)) {
      return true;
    }
  }
  return false;
}

void enterOpenFile(RecordFile& file, const FileIdentity& identity) {
  for (OpenFile& slot : openFiles) {
    if (slot.file == nullptr) {
      slot.file = &file;
      slot.identity = identity;
      return;
    }
  }
}

void leaveOpenFile(const RecordFile& file) {
  for (OpenFile& slot : openFiles) {
    if (slot.file == &file) slot.file = nullptr;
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
