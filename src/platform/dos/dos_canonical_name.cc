#include "platform/dos/dos_canonical_name.h"

namespace quendix {

namespace {

char capital(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isLetter(char c) { return capital(c) >= 'A' && capital(c) <= 'Z'; }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The name being built, "D:" and then "\PART" for each part.
class NameBuilder {
 public:
  NameBuilder(std::span<char> name, char drive) : name_(name) {
    append(drive);
    append(':');
  }

  // Resolves one part of a path, between separators.
  void addPart(std::string_view part) {
    if (part == ".") return;
    if (part == "..") {
      while (size_ > kRootSize && name_[size_ - 1] != '\\') --size_;
      if (size_ > kRootSize) --size_;  // the '\' in front of the last part
      return;
    }
    // The name up to the first '.', cut to 8; the extension up to the
    // next one, cut to 3.
    const std::size_t start = size_;
    append('\\');
    std::size_t dots = 0;
    std::size_t taken = 0;  // of the name, then of the extension
    for (const char c : part) {
      if (c == '.') {
        if (++dots == 2) break;
        taken = 0;
        continue;
      }
      if (taken == (dots == 0 ? 8 : 3)) continue;
      if (dots == 1 && taken == 0) append('.');
      append(capital(c));
      ++taken;
    }
    if (size_ == start + 1) valid_ = false;  // "...", say: no name
  }

  // Every part of a path, a doubled or trailing separator adding none.
  void addParts(std::string_view path) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
      if (i < path.size() && !isSeparator(path[i])) continue;
      if (i > start) addPart(path.substr(start, i - start));
      start = i + 1;
    }
  }

  std::size_t finish() {
    if (size_ == kRootSize) append('\\');
    return valid_ ? size_ : 0;
  }

 private:
  static constexpr std::size_t kRootSize = 2;  // "D:"

  void append(char c) {
    if (size_ == name_.size()) {
      valid_ = false;
      return;
    }
    name_[size_++] = c;
  }

  std::span<char> name_;
  std::size_t size_ = 0;
  bool valid_ = true;
};

bool namesDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && isLetter(path[0]);
}

}  // namespace

char dosDriveOfPath(std::string_view path, char currentDrive) {
  return capital(namesDrive(path) ? path[0] : currentDrive);
}

std::size_t dosCanonicalName(std::string_view path, char drive,
                             std::string_view currentDirectory,
                             std::span<char> name) {
  if (namesDrive(path)) path.remove_prefix(2);
  NameBuilder builder(name, capital(drive));
  if (path.empty() || !isSeparator(path[0])) {
    builder.addParts(currentDirectory);
  }
  builder.addParts(path);
  return builder.finish();
}

}  // namespace quendix
