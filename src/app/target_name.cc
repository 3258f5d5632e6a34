/*
 * Joins the trimmed directory answer and the fixed file name into the target's path.
 */
#include "app/target_name.h"

namespace quendix {

Name buildTargetName(const AnswerField& directoryAnswer) {
  const std::string_view directory = fieldText(view(directoryAnswer));
  Name name(directory);
  // After a blank answer a separator would make the path start at the root directory.
  if (!directory.empty()) name.append("\\");
  name.append(kTargetFileName);
  name.padTo(directoryAnswer.size(), ' ');
  return name;
}

}  // namespace quendix
