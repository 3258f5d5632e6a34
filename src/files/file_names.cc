#include "files/file_names.h"

#include <array>

namespace quendix {

std::string_view fieldText(std::string_view field) {
  // Without a NUL, find gives npos and substr keeps the whole field.
  field = field.substr(0, field.find('\0'));
  const std::size_t last = field.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{}
                                        : field.substr(0, last + 1);
}

Name pathFromNameField(std::string_view field) {
  const std::string_view text = fieldText(field);
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? Name{} : Name(text.substr(first));
}

std::string_view withoutExtension(std::string_view path) {
  const std::size_t point = path.rfind('.');
  const std::size_t separator = path.find_last_of("\\/");
  // A point in front of the last separator belongs to a directory, so A.B\C comes back whole.
  if (point == std::string_view::npos ||
      (separator != std::string_view::npos && separator > point)) {
    return path;
  }
  return path.substr(0, point);
}

bool isDeviceWord(std::string_view path) {
  static constexpr std::array<std::string_view, 9> kDeviceWords = {
      "CON", "USER", "PRN", "COM1", "LPT1", "NUL", "AUX", "ERR", "LINE"};
  const std::string_view stem = withoutExtension(path);
  if (stem.size() < 3 || stem.size() > 4) return false;
  for (std::string_view word : kDeviceWords) {
    if (equalAsDosNames(stem, word)) return true;
  }
  return false;
}

}  // namespace quendix
