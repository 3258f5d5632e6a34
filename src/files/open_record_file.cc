// How a user file is found and opened: the existence test, device words,
// the same file under two names, the target's name in another letter case,
// a file that appears meanwhile, and the three tries at access.

#include "files/open_record_file.h"

#include "files/failure.h"
#include "files/file_names.h"
#include "files/open_file_table.h"
#include "files/record_file.h"

namespace quendix {

namespace {

// One try at a file that did not exist at the existence test. A file that
// has come into being since then is never touched.
OpenResult createAndOpen(std::string_view path, Access access) {
  Platform& os = platform();
  OpenResult probe = os.openFile(path, access);
  if (probe.reason == Reason::kNone) {
    os.close(probe.handle);
    return {-1, Reason::kAlreadyExists};
  }
  if (probe.reason != Reason::kNotFound) return probe;
  OpenResult created = os.createFile(path);
  if (created.reason != Reason::kNone || access == Access::kReadWrite) {
    return created;
  }
  os.close(created.handle);
  return os.openFile(path, access);
}

// Where letter case tells names apart: the file that DOS would open for
// path, whose last fileName the program appended, when no file has that
// name exactly. Several candidates stop the run.
bool findOtherSpelling(const Name& path, std::string_view fileName,
                       Name& spelled) {
  if (fileName.empty() || fileName.size() > Name::kCapacity ||
      !path.view().ends_with(fileName)) {
    return false;
  }
  const std::string_view directory =
      path.view().substr(0, path.view().size() - fileName.size());
  char spelling[Name::kCapacity];
  const int found = platform().findOtherCaseSpellings(
      directory, fileName, {spelling, fileName.size()});
  if (found > 1) {
    reportFailure(failure::kExistsAlready, Operation::kOpen, path);
  }
  if (found == 0) return false;
  spelled = Name(directory).append({spelling, fileName.size()});
  return true;
}

}  // namespace

bool fileExists(std::string_view nameField) {
  const Name path = pathFromNameField(nameField);
  if (path.empty()) return false;
  if (platform().exists(path)) return true;
  return isDeviceWord(path);
}

void openRecordFile(RecordFile& file, std::string_view nameField,
                    std::uint16_t recordLength) {
  openRecordFile(file, nameField, recordLength, {});
}

void openRecordFile(RecordFile& file, std::string_view nameField,
                    std::uint16_t recordLength, std::string_view fileName) {
  Platform& os = platform();
  const Name path = pathFromNameField(nameField);
  if (isDeviceWord(path)) {
    reportFailure(failure::kDeviceName, Operation::kOpen,
                  withoutExtension(path));
  }
  if (isOpenUnderName(path)) {
    reportFailure(failure::kAlreadyOpen, Operation::kOpen, path);
  }
  if (!openFileTableHasRoom()) {
    reportFailure(failure::kTooManyOpenFiles, Operation::kOpen, path);
  }
  file.spareRecord = static_cast<std::uint8_t*>(os.allocate(kSpareRecordSize));
  if (file.spareRecord == nullptr) {
    reportFailure(failure::kNoMemory, Operation::kOpen, path);
  }

  // Decided once: an existing file is opened in place, a missing one
  // created. spelled is the name the platform opens: the path, or the
  // target as the directory spells it.
  Name spelled = path;
  const bool exists =
      os.exists(path) || findOtherSpelling(path, fileName, spelled);
  OpenResult opened;
  for (Access access :
       {Access::kReadWrite, Access::kReadOnly, Access::kWriteOnly}) {
    opened =
        exists ? os.openFile(spelled, access) : createAndOpen(spelled, access);
    if (opened.reason == Reason::kNone) {
      file.access = access;
      break;
    }
    // A device stays a device whatever the access: trying it again could
    // only make it act.
    if (opened.reason == Reason::kDevice) break;
  }
  if (opened.reason != Reason::kNone) {
    reportFailure(openFailureNumber(opened.reason), Operation::kOpen, path);
  }

  // The same file under another spelling, or through a link: writing the
  // target would destroy the source.
  const FileIdentity identity = os.identify(opened.handle, spelled);
  if (isOpenAsFile(identity)) {
    os.close(opened.handle);
    reportFailure(failure::kAlreadyOpen, Operation::kOpen, path);
  }

  file.path = path;
  file.handle = opened.handle;
  file.recordLength = recordLength;
  file.position = 0;
  file.created = !exists;
  enterOpenFile(file, identity);
}

}  // namespace quendix
