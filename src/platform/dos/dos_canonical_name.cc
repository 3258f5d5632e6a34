#include "platform/dos/dos_canonical_name.h"

#include "platform/letter_case.h"

namespace quendix {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isLetter(char c) {
  return asciiCapital(c) >= 'A' && asciiCapital(c) <= 'Z';
}

// The plain capital of each letter of code page 437 from 80h to A5h, 0 for
// the bytes that are no letter: what one DOS or another makes of it.
// clang-format off
constexpr char kCodePageCapitals[] = {
    'C', 'U', 'E', 'A', 'A', 'A', 'A', 'C',  // 80 Çüéâäàåç
    'E', 'E', 'E', 'I', 'I', 'I', 'A', 'A',  // 88 êëèïîìÄÅ
    'E', '\x92', '\x92', 'O', 'O', 'O', 'U', 'U',  // 90 ÉæÆôöòûù
    'Y', 'O', 'U', 0, 0, 0, 0, 0,            // 98 ÿÖÜ¢£¥₧ƒ
    'A', 'I', 'O', 'U', 'N', 'N',            // A0 áíóúñÑ
};
// clang-format on
constexpr unsigned kFirstCodePageLetter = 0x80;

// Bytes written into a name, within its room; one that does not fit
// spoils the name.
class NameWriter {
 public:
  explicit NameWriter(std::span<char> name) : name_(name) {}

  void append(char c) {
    if (size_ == name_.size()) {
      valid_ = false;
      return;
    }
    name_[size_++] = c;
  }

  // One part of a path that is a name: blanks dropped, the name up to the
  // first '.' cut to 8, the extension up to the next '.' cut to 3, each
  // byte as dosNameCapital makes it; an empty extension leaves no '.'.
  void appendNamePart(std::string_view part, DosCaseMap caseMap) {
    append('\\');
    std::size_t dots = 0;
    std::size_t taken = 0;  // of the name, then of the extension
    for (const char c : part) {
      if (c == ' ') continue;
      if (c == '.') {
        if (++dots == 2) break;
        taken = 0;
        continue;
      }
      if (taken == (dots == 0 ? 8 : 3)) continue;
      if (dots == 1 && taken == 0) append('.');
      append(dosNameCapital(c, caseMap));
      ++taken;
    }
  }

  // Back to the '\' in front of the last part, but never past keep bytes.
  void dropLastPart(std::size_t keep) {
    while (size_ > keep && name_[size_ - 1] != '\\') --size_;
    if (size_ > keep) --size_;
  }

  std::size_t size() const { return size_; }
  std::size_t finish() const { return valid_ ? size_ : 0; }

 private:
  std::span<char> name_;
  std::size_t size_ = 0;
  bool valid_ = true;
};

// The parts of a path between separators, each handed to add; a doubled or
// trailing separator adds none.
template <typename Add>
void forEachPart(std::string_view path, Add add) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !isSeparator(path[i])) continue;
    if (i > start) add(path.substr(start, i - start));
    start = i + 1;
  }
}

// The name being built, "D:" and then "\PART" for each part.
class NameBuilder {
 public:
  NameBuilder(std::span<char> name, char drive) : name_(name) {
    name_.append(drive);
    name_.append(':');
  }

  // Resolves one part of a path. A part of dots and blanks alone: none
  // (only blanks), this directory (one dot), or as many levels up as it
  // holds dots after the first.
  void addPart(std::string_view part) {
    std::size_t dots = 0;
    bool onlyDots = true;
    for (const char c : part) {
      if (c == '.') {
        ++dots;
      } else if (c != ' ') {
        onlyDots = false;
      }
    }
    if (!onlyDots) {
      name_.appendNamePart(part, nullptr);
      return;
    }
    for (std::size_t up = 1; up < dots; ++up) name_.dropLastPart(kRootSize);
  }

  void addParts(std::string_view path) {
    forEachPart(path, [this](std::string_view part) { addPart(part); });
  }

  std::size_t finish() {
    if (name_.size() == kRootSize) name_.append('\\');
    return name_.finish();
  }

 private:
  static constexpr std::size_t kRootSize = 2;  // "D:"

  NameWriter name_;
};

bool namesDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && isLetter(path[0]);
}

}  // namespace

char dosDriveOfPath(std::string_view path, char currentDrive) {
  return asciiCapital(namesDrive(path) ? path[0] : currentDrive);
}

std::size_t dosCanonicalName(std::string_view path, char drive,
                             std::string_view currentDirectory,
                             std::span<char> name) {
  if (namesDrive(path)) path.remove_prefix(2);
  NameBuilder builder(name, asciiCapital(drive));
  if (path.empty() || !isSeparator(path[0])) {
    builder.addParts(currentDirectory);
  }
  builder.addParts(path);
  return builder.finish();
}

char dosNameCapital(char c, DosCaseMap caseMap) {
  auto byte = static_cast<std::uint8_t>(c);
  if (byte >= kFirstCodePageLetter && caseMap != nullptr) {
    byte = caseMap(byte);
  }
  if (byte < kFirstCodePageLetter) {
    return asciiCapital(static_cast<char>(byte));
  }
  const unsigned index = byte - kFirstCodePageLetter;
  if (index < sizeof kCodePageCapitals && kCodePageCapitals[index] != 0) {
    return kCodePageCapitals[index];
  }
  return static_cast<char>(byte);
}

std::size_t dosIdentityName(std::string_view canonical, DosCaseMap caseMap,
                            std::span<char> name) {
  NameWriter writer(name);
  if (namesDrive(canonical)) {
    writer.append(asciiCapital(canonical[0]));
    writer.append(':');
    canonical.remove_prefix(2);
  }
  const std::size_t rootSize = writer.size();
  forEachPart(canonical, [&writer, caseMap](std::string_view part) {
    writer.appendNamePart(part, caseMap);
  });
  if (writer.size() == rootSize) writer.append('\\');
  return writer.finish();
}

bool dosTakesWholeName(std::string_view path) {
  std::size_t end = path.size();
  while (end > 0 && path[end - 1] == ' ') --end;
  for (std::size_t i = 0; i < end; ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    if (byte <= ' ' || byte == 0x7F) return false;
  }
  return true;
}

}  // namespace quendix
