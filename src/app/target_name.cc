#include "app/target_name.h"

namespace quendix {

Name buildTargetName(const AnswerField& directoryAnswer) {
  std::string_view directory = view(directoryAnswer);
  directory = directory.substr(0, directory.find('\0'));
  const std::size_t last = directory.find_last_not_of(' ');
  directory = last == std::string_view::npos ? std::string_view{}
                                             : directory.substr(0, last + 1);

  Name name(directory);
  if (!directory.empty()) name.append("\\");
  name.append(kTargetFileName);
  name.padTo(directoryAnswer.size(), ' ');
  return name;
}

}  // namespace quendix
