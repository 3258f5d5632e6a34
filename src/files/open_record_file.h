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

// Opens the existing file in place, or creates a missing one, trying
// read-write, then read-only, then write-only access.
void openRecordFile(RecordFile& file, std::string_view nameField,
                    std::uint16_t recordLength);

// The same for the target, whose name ends in fileName, the name that the
// program appended to the operator's directory. Where the file system tells
// letter case apart, fileName is looked up as DOS would: when no file has
// it exactly but one has it in other letters, that file is opened in place;
// when several do, the open stops the run, since a board run under DOS
// would take any one of them. Reports still show the name as built.
void openRecordFile(RecordFile& file, std::string_view nameField,
                    std::uint16_t recordLength, std::string_view fileName);

}  // namespace quendix
