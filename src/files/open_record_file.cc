// How the user files are found and opened: the existence test; the
// source, only ever opened for reading; the target, in another letter
// case, a file that appears meanwhile, the three tries at access; and for
// both, the checks of the files that the run holds and the hold on the
// file for the run.

#include "files/open_record_file.h"

#include "files/failure.h"
#include "files/file_names.h"
#include "files/held_files.h"
#include "files/held_output.h"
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

// What both opens ask first, before any file is looked at: the name is no
// device and no file that the run holds, the table has room for the file,
// and its probe buffer is taken. The path, as the platform takes it.
Name startOpen(RecordFile& file, std::string_view nameField) {
  const Name path = pathFromNameField(nameField);
  const HeldAs held = heldByName(path);
  if (held != HeldAs::kNone) refuseHeld(held, path);
  if (!openFileTableHasRoom()) {
    reportFailure(failure::kTooManyOpenFiles, Operation::kOpen, path);
  }
  file.probeBuffer =
      static_cast<std::uint8_t*>(platform().allocate(kProbeBufferSize));
  if (file.probeBuffer == nullptr) {
    reportFailure(failure::kNoMemory, Operation::kOpen, path);
  }
  return path;
}

// The file that spelled names now, before the open: another program's
// open of it for writing (a shell's >> on Windows), or the run's own hold
// on the source, would refuse the open as a file held by another program
// before its identity could tell it was a file that the run holds.
void refuseHeldBeforeOpen(const Name& path, std::string_view spelled) {
  const HeldAs held = heldByIdentityOfName(spelled);
  if (held != HeldAs::kNone) refuseHeld(held, path);
}

// What both opens do once the platform has opened the file through
// opened, under spelled: it is not a file that the run holds by its
// identity, it is held for the run, entered in the table, and it holds
// the content of no other open file.
void finishOpen(RecordFile& file, const Name& path, const OpenResult& opened,
                std::string_view spelled) {
  Platform& os = platform();
  HeldAs held = heldByIdentityOfHandle(opened.handle, spelled);
  if (held != HeldAs::kNone) {
    os.close(opened.handle);
    refuseHeld(held, path);
  }
  // Held for the run, once it is known not to be a file the run holds.
  const Reason holding = os.hold(opened.handle, file.access);
  if (holding != Reason::kNone) {
    os.close(opened.handle);
    reportFailure(openFailureNumber(holding), Operation::kOpen, path);
  }
  file.path = path;
  file.handle = opened.handle;
  file.position = 0;
  enterOpenFile(file, spelled);
  held = heldByContent(file);
  if (held != HeldAs::kNone) refuseHeld(held, path);
}

}  // namespace

bool fileExists(std::string_view nameField) {
  const Name path = pathFromNameField(nameField);
  // A name that the OS would cut names another file, if any.
  if (path.empty() || !platform().takesWholeName(path)) return false;
  if (platform().exists(path)) return true;
  return isDeviceWord(path);
}

void openSource(RecordFile& file, std::string_view nameField,
                std::uint16_t recordLength) {
  const Name path = startOpen(file, nameField);
  refuseHeldBeforeOpen(path, path);
  const OpenResult opened = platform().openFile(path, Access::kReadOnly);
  if (opened.reason != Reason::kNone) {
    reportFailure(openFailureNumber(opened.reason), Operation::kOpen, path);
  }
  file.access = Access::kReadOnly;
  file.created = false;
  file.recordLength = recordLength;
  finishOpen(file, path, opened, path);
}

void openTarget(RecordFile& file, std::string_view nameField,
                std::uint16_t recordLength, std::string_view fileName) {
  static constexpr Access kEveryAccess[] = {
      Access::kReadWrite, Access::kReadOnly, Access::kWriteOnly};
  Platform& os = platform();
  const Name path = startOpen(file, nameField);

  // Decided once: an existing file is opened in place, a missing one
  // created. spelled is the name the platform opens: the path, or the
  // target as the directory spells it.
  Name spelled = path;
  const bool exists =
      os.exists(path) || findOtherSpelling(path, fileName, spelled);
  if (exists) refuseHeldBeforeOpen(path, spelled);
  // A file still to be made is neither standard output nor standard
  // error, which exist: what was held back for them goes out before it is
  // made, so that a console that refuses it (a full disk under the log)
  // stops the run with no USERLIST.BBS made, and no board left without
  // users.
  if (!exists) releaseHeldOutput();
  OpenResult opened;
  for (Access access : kEveryAccess) {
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
  file.created = !exists;
  file.recordLength = recordLength;
  finishOpen(file, path, opened, spelled);
}

}  // namespace quendix
