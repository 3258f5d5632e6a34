// The files that the run holds, and whether a file about to be opened, or
// just opened, is one of them. The run holds its user files, the source
// and then the target, each in a slot of the open-file table with its
// identity, its state at its open and the name it was opened under; and it
// writes to, or reads from, its standard handles. A user file that is one
// of these under another name would be read as its own records or written
// over: it is refused.
//
// The checks come in the order that an open can make them, each as soon as
// what it needs is known; each answers with the first check that matched.
// Where the platform cannot tell what a check needs, the check's comment
// in held_files.cc says whether that counts as the same file or as another,
// and why.
#pragma once

#include <cstddef>
#include <string_view>

#include "files/file_names.h"
#include "platform/memory_asked.h"
#include "platform/platform.h"

namespace quendix {

struct RecordFile;

// How a file was found to be one that the run holds; kNone where no check
// found it.
enum class HeldAs {
  kNone,
  kDevice,          // a DOS device word: the console, a printer, NUL
  kName,            // an open file's name, as DOS compares names
  kResolvedName,    // an open file's name once the directories are resolved
  kIdentity,        // an open file, by the identity that the platform tells
  kStandardHandle,  // a standard handle, by its identity
  kBytes,           // an open file's bytes: the same file, or a copy of it
  kSizeAndTime,     // unreadable, with an open file's size and time of change
};

// False when the table holds as many files as it can.
bool openFileTableHasRoom();

// Before any file is looked at, path as the operator named it: the device
// word, the name, the resolved name. The target as its directory spells
// it differs from path in the letter case of its last name alone, which
// the resolved name does not tell apart.
HeldAs heldByName(std::string_view path);

// The file that spelled names now, looked at without opening it: an open
// file or a standard handle, by its identity. Asked before an open that
// another program's hold, or the run's own, could refuse.
HeldAs heldByIdentityOfName(std::string_view spelled);

// The file just opened through handle under spelled: an open file or a
// standard handle, by its identity.
HeldAs heldByIdentityOfHandle(Handle handle, std::string_view spelled);

// Enters file, open through file.handle under openedAs and held now, in
// the table, with the identity that heldByIdentityOfHandle looked at last
// and its state now.
void enterOpenFile(RecordFile& file, std::string_view openedAs);
void leaveOpenFile(const RecordFile& file);

// The file, entered just now: the bytes of another open file, or, where it
// cannot be read, the size and time of its last change.
HeldAs heldByContent(RecordFile& file);

// The target's path, named before the source is opened: where the source
// is refused as a standard handle, the other standard handle may be the
// target, which is not open yet, and gets nothing either.
void nameTheTargetToCome(std::string_view path);

// Ends the run for a file found held as heldAs, named path in the report:
// F6202 for a device word, F6413 otherwise. A standard output or error
// that is the file gets nothing more, the report included, which goes to
// the other one where that is no user file (neither the source nor the
// target named to come).
[[noreturn]] void refuseHeld(HeldAs heldAs, std::string_view path);

// The file open now in slot, of kOpenFileSlots, as many as the run holds
// open at once (each holds one of the platform's blocks); nullptr for a
// free one.
inline constexpr std::size_t kOpenFileSlots = QUENDIX_BLOCKS_AT_ONCE;
RecordFile* openFileIn(std::size_t slot);

// What enterOpenFile noted of file, which is open.
const FileState& stateAtOpen(const RecordFile& file);
std::string_view openedAs(const RecordFile& file);

// Stops the run when the file, which the run only read, is not as it was
// at its open: another program shrank it, grew it or wrote it meanwhile,
// so the records read may not be its records.
void refuseChangedSinceOpen(RecordFile& file);

// The end-of-run step: closes every file still open, slot by slot (in a
// run, the source before the target), and keeps them. It only releases
// handles, so a signal handler may run it.
void closeAllRecordFiles();

}  // namespace quendix
