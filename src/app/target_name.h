// The name of the target user file, built from the directory answer.
#pragma once

#include <string_view>
#include <tuple>

#include "app/console.h"
#include "files/file_names.h"

namespace quendix {

// The target user file's own name, which the run appends to the directory.
inline constexpr std::string_view kTargetFileName = "USERLIST.BBS";

// The longest name the run builds, a whole directory answer, "\" and the
// file name, fits a Name: a Name cuts what does not fit.
static_assert(Name::kCapacity >=
              std::tuple_size_v<AnswerField> + 1 + kTargetFileName.size());

// The directory as answered (up to a NUL, without trailing blanks) followed
// by "\USERLIST.BBS", or "USERLIST.BBS" alone for a blank answer: the name
// that the target is opened under. Never cut: a cut name would put the
// users into a wrongly named file.
Name buildTargetPath(const AnswerField& directoryAnswer);

// The target's name as the line naming it shows it: padded with blanks to
// at least the 32 characters of an answer.
Name targetNameAsShown(const Name& targetPath);

}  // namespace quendix
