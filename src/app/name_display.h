// How the bytes of a user name from the records show on standard output.
// On a pipe or a file every byte goes out as it is. On a terminal the
// control bytes show as "?" and NUL bytes as blanks, as the DOS screen
// shows them, so that the columns after a name line up; the bytes
// 0x80-0xFF, letters of the DOS code page, show as the characters they are
// there, as far as the terminal's character set allows: on a UTF-8
// terminal as those characters in UTF-8, on the DOS code page itself as
// they are, and on any other 8-bit set 0x80-0x9F (its control range) as
// "?" and the rest as they are. Every byte stays one character, so a field
// keeps its columns.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "app/lines.h"
#include "platform/platform.h"

namespace quendix {

class NameDisplay {
 public:
  // Every byte as it is.
  NameDisplay() = default;
  // From now on, for the terminal on standard output. Made in place: the
  // tables are too large for a copy on the DOS build's small stack.
  void showOnTerminal(Platform& os);

  void append(Line& line, std::span<const std::uint8_t> bytes) const;

  // Whether every byte shows as one byte: everywhere but on a UTF-8
  // terminal. Then a name shown takes as many bytes as it has, and
  // showInPlace lays it over as many, in one pass: inline, so that where
  // the record's field is shown the count is a constant.
  bool oneByteEach() const { return !utf8_; }
  void showInPlace(std::span<char> to,
                   std::span<const std::uint8_t> bytes) const {
    const std::size_t count = std::min(to.size(), bytes.size());
    if (!terminal_) {
      std::memcpy(to.data(), bytes.data(), count);
      return;
    }
    for (std::size_t i = 0; i < count; ++i) to[i] = shown_[bytes[i]];
  }

 private:
  bool terminal_ = false;
  bool utf8_ = false;
  // On a terminal: what each byte shows as, where that is one byte (all of
  // them but 0x80-0xFF on a UTF-8 terminal).
  std::array<char, 256> shown_ = {};
  // For a UTF-8 terminal: each byte 0x80-0xFF as its character in UTF-8.
  std::array<std::array<char, 3>, 128> utf8Of_ = {};
  std::array<std::uint8_t, 128> utf8Size_ = {};
};

}  // namespace quendix
