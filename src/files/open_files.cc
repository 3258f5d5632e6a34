/*
 * Keeps pointers to the record files open now in four slots, null meaning free, so that an open
 * can check for a clash before it enters its file. The table owns no file: each must leave before
 * it is destroyed.
 */
#include "files/open_files.h"

#include <array>

#include "files/file_names.h"
#include "files/record_file.h"

namespace quendix {

namespace {

// The run opens two files; the rest is room to spare.
std::array<RecordFile*, 4> openFiles{};

}  // namespace

bool openFileTableHasRoom() {
  for (const RecordFile* slot : openFiles) {
    if (slot == nullptr) return true;
  }
  return false;
}

bool isOpenUnderName(std::string_view path) {
  for (const RecordFile* open : openFiles) {
    if (open != nullptr && equalIgnoringCase(open->path, path)) return true;
  }
  return false;
}

bool isOpenAsFile(const FileIdentity& identity) {
  for (const RecordFile* open : openFiles) {
    if (open != nullptr && open->identity.sameFileAs(identity)) return true;
  }
  return false;
}

// With no slot free the file goes unentered and nothing is reported, so openFileTableHasRoom must
// be asked first.
void enterOpenFile(RecordFile& file) {
  for (RecordFile*& slot : openFiles) {
    if (slot == nullptr) {
      slot = &file;
      return;
    }
  }
}

void leaveOpenFile(const RecordFile& file) {
  for (RecordFile*& slot : openFiles) {
    if (slot == &file) slot = nullptr;
  }
}

void closeAllRecordFiles() {
  for (RecordFile*& slot : openFiles) {
    if (slot == nullptr) continue;
    platform().close(slot->handle);
    // At -1 the file's destructor does not close the handle a second time.
    slot->handle = -1;
    slot = nullptr;
  }
}

}  // namespace quendix
