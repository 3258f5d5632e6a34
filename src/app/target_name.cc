#include "app/target_name.h"

namespace quendix {

Name buildTargetPath(const AnswerField& directoryAnswer) {
  const std::string_view directory = fieldText(view(directoryAnswer));
  Name name(directory);
  if (!directory.empty()) name.append("\\");
  name.append(kTargetFileName);
  return name;
}

Name targetNameAsShown(const Name& targetPath) {
  Name shown = targetPath;
  shown.padTo(std::tuple_size_v<AnswerField>, ' ');
  return shown;
}

}  // namespace quendix
