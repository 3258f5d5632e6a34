// The open-file table: the record files open now, each with its identity,
// its state at its open and the name it was opened under, in a few slots;
// an open takes the first free one, and a close frees its slot for the
// next open. An open consults it so that no file is opened twice, and the
// end of the run closes what it still holds.
#pragma once

#include <cstddef>
#include <string_view>

#include "files/file_names.h"
#include "platform/memory_asked.h"
#include "platform/platform.h"

namespace quendix {

struct RecordFile;

// False when the table holds as many files as it can.
bool openFileTableHasRoom();

// Whether a file open now has path, letters compared without regard to
// case; has it once the platform has resolved both names' directories
// (the name it was opened under against path); or is the file with
// identity, however it was named.
bool isOpenUnderName(std::string_view path);
bool isOpenUnderResolvedName(std::string_view path);
bool isOpenAsFile(const FileIdentity& identity);

// The file open now in slot, of kOpenFileSlots, as many as the run holds
// open at once (each holds one of the platform's blocks); nullptr for a
// free one.
inline constexpr std::size_t kOpenFileSlots = QUENDIX_BLOCKS_AT_ONCE;
RecordFile* openFileIn(std::size_t slot);

// Enters file, open now, which the platform identified as identity, found
// in state and opened under the name openedAs (its path, or the spelling
// that the directory has).
void enterOpenFile(RecordFile& file, const FileIdentity& identity,
                   const FileState& state, std::string_view openedAs);
void leaveOpenFile(const RecordFile& file);

// What enterOpenFile noted of file, which is open.
const FileState& stateAtOpen(const RecordFile& file);
std::string_view openedAs(const RecordFile& file);

// Room for one identity while it is looked at, held in place
// (platform/held_in_place.h): an identity takes up to 128 bytes.
FileIdentity& identityAtHand();

// Stops the run when a standard handle is one of the open files, by the
// identity that the platform tells: written to, it would put console lines
// among the records, or records into the console. The report names that
// file.
void refuseStandardHandlesOnOpenFiles();

// The end-of-run step: closes every file still open, slot by slot (in a
// run, the source before the target), and keeps them. It only releases
// handles, so a signal handler may run it.
void closeAllRecordFiles();

}  // namespace quendix
