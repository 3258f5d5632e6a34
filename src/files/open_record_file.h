// Finding and opening a user file: the existence test, and the open of a
// record file that makes a missing file.
#pragma once

#include <cstdint>
#include <string_view>

#include "files/record_file.h"

namespace quendix {

// False for a blank field and for a name that neither the platform nor the
// device-word rule knows; never fails.
bool fileExists(std::string_view nameField);

// What a file is opened for: the target to be written, the source only to
// be read.
enum class OpenFor { kWriting, kReading };

// Opens the existing file in place, or creates a missing one, trying
// read-write, then read-only, then write-only access; opened for reading,
// read-only access alone. A file that another program holds is not tried
// again. The file is held for as long as it is open: opened for reading,
// others may read it too; either way no other program may write it. A file
// open already, by its name, its resolved name, its identity or its bytes,
// is refused.
//
// fileName, for the target, is the name that the program appended to the
// operator's directory. Where the file system tells letter case apart,
// fileName is looked up as DOS would: when no file has it exactly but one
// has it in other letters, that file is opened in place; when several do,
// the open stops the run, since a board run under DOS would take any one
// of them. Reports still show the name as built.
void openRecordFile(RecordFile& file, std::string_view nameField,
                    std::uint16_t recordLength, std::string_view fileName = {},
                    OpenFor use = OpenFor::kWriting);

// Stops the run when the file, which the run only read, is not as it was
// at its open: another program shrank it, grew it or wrote it meanwhile,
// so the records read may not be its records.
void refuseChangedSinceOpen(RecordFile& file);

}  // namespace quendix
