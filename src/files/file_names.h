// How a 32-character file-name field becomes the path handed to the
// platform, and which paths name DOS devices rather than files.
#pragma once

#include <cstddef>
#include <string_view>

#include "files/fixed_text.h"
#include "platform/letter_case.h"

namespace quendix {

// A path or a file name. The longest is a target name: a 32-character
// directory and "\USERLIST.BBS".
using Name = FixedText<45>;

// The text of a 32-character field: up to its first NUL, without the
// blanks that pad it on the right.
std::string_view fieldText(std::string_view field);

// The field's text without leading blanks either.
Name pathFromNameField(std::string_view field);

// CON, USER, PRN, COM1, LPT1, NUL, AUX, ERR or LINE, in any letter case,
// with or without an extension, and with nothing in front: a drive or a
// directory in front, such as NUL.D\X, makes it a file's name.
bool isDeviceWord(std::string_view path);

// The path up to, not including, the last "." of its last name; the whole
// path when that name has none.
std::string_view withoutExtension(std::string_view path);

}  // namespace quendix
