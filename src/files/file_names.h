// How a 32-character file-name field becomes the path handed to the
// platform, and which paths name DOS devices rather than files.
#pragma once

#include <string>
#include <string_view>

namespace quendix {

// The field up to its first NUL, without leading and trailing blanks.
std::string pathFromNameField(std::string_view field);

// CON, USER, PRN, COM1, LPT1, NUL, AUX, ERR or LINE, in any letter case,
// with or without an extension, and with nothing in front.
bool isDeviceWord(std::string_view path);

// Letters compared without regard to case (ASCII only, as DOS does).
bool equalIgnoringCase(std::string_view a, std::string_view b);

// The path up to, not including, its last ".".
std::string_view withoutExtension(std::string_view path);

}  // namespace quendix
