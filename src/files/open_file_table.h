// The open-file table: the record files open now, each with its identity,
// in a few slots; an open takes the first free one, and a close frees its
// slot for the next open. An open consults it so that no file is opened
// twice, and the end of the run closes what it still holds.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace quendix {

struct RecordFile;

// False when the table holds as many files as it can.
bool openFileTableHasRoom();

// Whether a file open now has path, letters compared without regard to
// case, or is the file with identity, however it was named.
bool isOpenUnderName(std::string_view path);
bool isOpenAsFile(const FileIdentity& identity);

// Enters file, open now, which the platform identified as identity.
void enterOpenFile(RecordFile& file, const FileIdentity& identity);
void leaveOpenFile(const RecordFile& file);

// The end-of-run step: closes every file still open, slot by slot (in a
// run, the source before the target), and keeps them. It only releases
// handles, so a signal handler may run it.
void closeAllRecordFiles();

}  // namespace quendix
