// How a user file is found and opened: the existence test, device words,
// the same file under two names, the target's name in another letter case,
// a file that appears meanwhile, the three tries at access, and the hold
// on the file for the run.

#include "files/open_record_file.h"

#include "files/failure.h"
#include "files/file_names.h"
#include "files/open_file_table.h"
#include "files/record_file.h"
#include "files/same_file.h"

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

// Whether the file, just opened, holds the bytes of another file open
// now: the same file, reached where neither its name nor its identity
// tells, or a copy of it. Either way not a file to be written. A file that
// the open made holds nothing yet.
bool holdsTheBytesOfAnOpenFile(RecordFile& file) {
  if (file.created) return false;
  for (std::size_t slot = 0; slot < kOpenFileSlots; ++slot) {
    RecordFile* open = openFileIn(slot);
    if (open != nullptr && open != &file && holdSameBytes(*open, file)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool fileExists(std::string_view nameField) {
  const Name path = pathFromNameField(nameField);
  // A name that the OS would cut names another file, if any.
  if (path.empty() || !platform().takesWholeName(path)) return false;
  if (platform().exists(path)) return true;
  return isDeviceWord(path);
}

void openRecordFile(RecordFile& file, std::string_view nameField,
                    std::uint16_t recordLength, std::string_view fileName,
                    OpenFor use) {
  static constexpr Access kEveryAccess[] = {
      Access::kReadWrite, Access::kReadOnly, Access::kWriteOnly};
  const std::span<const Access> accesses(
      use == OpenFor::kReading ? kEveryAccess + 1 : kEveryAccess,
      use == OpenFor::kReading ? 1 : 3);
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
  file.probeBuffer = static_cast<std::uint8_t*>(os.allocate(kProbeBufferSize));
  if (file.probeBuffer == nullptr) {
    reportFailure(failure::kNoMemory, Operation::kOpen, path);
  }

  // Decided once: an existing file is opened in place, a missing one
  // created. spelled is the name the platform opens: the path, or the
  // target as the directory spells it.
  Name spelled = path;
  const bool exists =
      os.exists(path) || findOtherSpelling(path, fileName, spelled);
  // The same name once the directories are resolved: where every
  // spelling has an inode of its own, only the names tell.
  if (isOpenUnderResolvedName(spelled)) {
    reportFailure(failure::kAlreadyOpen, Operation::kOpen, path);
  }
  OpenResult opened;
  for (Access access : accesses) {
    opened =
        exists ? os.openFile(spelled, access) : createAndOpen(spelled, access);
    if (opened.reason == Reason::kNone) {
      file.access = access;
      break;
    }
    // A device stays a device whatever the access: trying it again could
    // only make it act. A file that another program holds is not to be
    // taken with less access either: it is in use.
    if (opened.reason == Reason::kDevice || opened.reason == Reason::kLocked) {
      break;
    }
  }
  if (opened.reason != Reason::kNone) {
    reportFailure(openFailureNumber(opened.reason), Operation::kOpen, path);
  }

  // The same file under another spelling, or through a link: writing the
  // target would destroy the source.
  FileIdentity& identity = identityAtHand();
  identity = os.identify(opened.handle, spelled);
  if (isOpenAsFile(identity)) {
    os.close(opened.handle);
    reportFailure(failure::kAlreadyOpen, Operation::kOpen, path);
  }
  // Held for the run, once it is known not to be a file the run holds.
  const Reason held = os.hold(opened.handle, file.access);
  if (held != Reason::kNone) {
    os.close(opened.handle);
    reportFailure(openFailureNumber(held), Operation::kOpen, path);
  }

  file.path = path;
  file.handle = opened.handle;
  file.recordLength = recordLength;
  file.position = 0;
  file.created = !exists;
  enterOpenFile(file, identity, os.fileState(opened.handle), spelled);
  if (holdsTheBytesOfAnOpenFile(file)) {
    reportFailure(failure::kAlreadyOpen, Operation::kOpen, path);
  }
}

void refuseChangedSinceOpen(RecordFile& file) {
  if (!stateAtOpen(file).sameAs(platform().fileState(file.handle))) {
    reportFailure(failure::kReadFailed, Operation::kRead, file.path);
  }
}

}  // namespace quendix
