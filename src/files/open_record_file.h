// Finding and opening the two user files: the existence test, the source's
// open, which only reads it, and the target's, which opens it in place or
// makes it.
#pragma once

#include <cstdint>
#include <string_view>

#include "files/record_file.h"

namespace quendix {

// False for a blank field and for a name that neither the platform nor the
// device-word rule knows; never fails.
bool fileExists(std::string_view nameField);

// Opens the source for reading only, as it is: it is never made, and never
// tried with other access. A source gone since the existence test is one
// not found (F6416). Held for as long as it is open: others may read it,
// no other program may write it. A file that the run holds already
// (held_files.h), a standard handle among them, is refused.
void openSource(RecordFile& file, std::string_view nameField,
                std::uint16_t recordLength);

// Opens the target in place, or makes it where it does not exist, trying
// read-write, then read-only, then write-only access: a file that another
// program holds is not tried again, and a file that has come into being
// since the existence test is never touched. Held for as long as it is
// open: no other program may read or write it. A file that the run holds
// already, the source under another name above all, is refused before
// anything is written.
//
// nameField is the directory answer with fileName appended, the name that
// the program adds. Where the file system tells letter case apart,
// fileName is looked up as DOS would: when no file has it exactly but one
// has it in other letters, that file is opened in place; when several do,
// the open stops the run, since a board run under DOS would take any one
// of them. Reports still show the name as built.
void openTarget(RecordFile& file, std::string_view nameField,
                std::uint16_t recordLength, std::string_view fileName);

}  // namespace quendix
