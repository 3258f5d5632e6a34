// The name by which DOS knows a file however it was spelled: built the way
// DOS resolves a path, for a DOS that cannot be asked for it (60h came
// with DOS 3.0), and, whether built or answered, folded into the form in
// which DOS's own name parsing takes every spelling of one file alike.
// Plain functions with no DOS call in them, so that the host's tests can
// check them.
#pragma once

#include <cstddef>
#include <cstdint>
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
// doubled '\' as one, blanks are dropped (some DOSes drop them, others
// keep them), "." and ".." are resolved (".." at the root stays there),
// and a part of more dots climbs one level for each dot after the first,
// as some DOSes take "...". ASCII letters become capitals, and each name
// is cut to 8 characters and each extension to 3, as DOS cuts them.
// Answers the size, or 0 when the name does not fit.
std::size_t dosCanonicalName(std::string_view path, char drive,
                             std::string_view currentDirectory,
                             std::span<char> name);

// Whether a DOS's open takes path whole: some DOSes stop a name at a tab
// or another control byte, at DEL, or at a blank, and open the file that
// the bytes before it name, so a path that holds one of them before its
// last byte that is not a blank names no file the program can be sure of.
// Blanks at the end pad the path.
bool dosTakesWholeName(std::string_view path);

// A DOS's case map for the bytes 80h to FFh, as 38h points to it: the
// capital of a byte. nullptr where the DOS gives none.
using DosCaseMap = std::uint8_t (*)(std::uint8_t);

// The capital of a byte in a name, folding at least as much as any DOS
// folds when it looks a name up: ASCII letters; for the bytes from 80h on
// the case map's capital, and then each letter of code page 437 as its
// plain capital where it has one (E for both of E's accented small letters
// and its accented capital, since one DOS folds the small letter to the
// one and another to the other), so that a spelling that some DOS takes
// for the same file never gives another name.
char dosNameCapital(char c, DosCaseMap caseMap);

// The name that tells one file from another, written to name: canonical
// (a name that 60h answered or dosCanonicalName built) with each part
// after the drive as the blank-padded 8.3 name that an FCB would hold,
// written without its padding: blanks dropped, a trailing dot and an empty
// extension's dot gone, the name cut to 8 and the extension to 3, every
// byte as dosNameCapital makes it. Two spellings that a DOS's open takes
// for one file give one name, even where its 60h answers each as typed.
// Answers the size, or 0 when the name does not fit.
std::size_t dosIdentityName(std::string_view canonical, DosCaseMap caseMap,
                            std::span<char> name);

}  // namespace quendix
