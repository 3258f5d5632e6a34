// The name by which DOS knows a file however it was spelled, built the way
// DOS resolves a path, for a DOS that cannot be asked for it (60h came
// with DOS 3.0). Plain functions with no DOS call in them, so that the
// host's tests can check them.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace quendix {

// The drive that path names, as an upper-case letter: its own drive
// letter, or currentDrive when it names none.
char dosDriveOfPath(std::string_view path, char currentDrive);

// The canonical name of path, such as "C:\DIR\NAME.EXT", written to name:
// drive is the drive that the path names (dosDriveOfPath) and
// currentDirectory that drive's current directory as DOS answers it (47h:
// no drive, no leading '\'; empty at the root). '/' counts as '\', a
// doubled '\' as one, "." and ".." are resolved (".." at the root stays
// there), ASCII letters become capitals, and each name is cut to 8
// characters and each extension to 3, as DOS cuts them. Answers the size,
// or 0 when the name does not fit or a part of the path is no name.
std::size_t dosCanonicalName(std::string_view path, char drive,
                             std::string_view currentDirectory,
                             std::span<char> name);

}  // namespace quendix
