// How a 32-character file-name field becomes the path handed to the
// platform, and which paths name DOS devices rather than files.
#pragma once

#include <cstddef>
#include <string_view>

namespace quendix {

// A path or a file name, held in place: the run needs no memory for its
// names. The longest is a target name, a 32-character directory and
// "\USERLIST.BBS"; anything longer is cut.
class Name {
 public:
  static constexpr std::size_t kCapacity = 45;

  Name() = default;
  explicit Name(std::string_view text) { append(text); }

  Name& append(std::string_view text);
  // Fills with fill up to size characters.
  void padTo(std::size_t size, char fill);

  std::string_view view() const { return {chars_, size_}; }
  operator std::string_view() const { return view(); }  // NOLINT
  bool empty() const { return size_ == 0; }

 private:
  char chars_[kCapacity] = {};
  std::size_t size_ = 0;
};

// The field up to its first NUL, without leading and trailing blanks.
Name pathFromNameField(std::string_view field);

// CON, USER, PRN, COM1, LPT1, NUL, AUX, ERR or LINE, in any letter case,
// with or without an extension, and with nothing in front: a drive or a
// directory in front, such as NUL.D\X, makes it a file's name.
bool isDeviceWord(std::string_view path);

// Letters compared without regard to case (ASCII only, as DOS does).
bool equalIgnoringCase(std::string_view a, std::string_view b);

// The path up to, not including, the last "." of its last name; the whole
// path when that name has none.
std::string_view withoutExtension(std::string_view path);

}  // namespace quendix
