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

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "app/lines.h"
#include "platform/block_move.h"
#include "platform/platform.h"

namespace quendix {

class NameDisplay {
 public:
  // Every byte as it is.
  NameDisplay() = default;
  // From now on, for the terminal on standard output. Made in place: the
  // tables are too large for a copy in a frame (platform/held_in_place.h).
  void showOnTerminal(Platform& os);

  void append(Line& line, std::span<const std::uint8_t> bytes) const;

  // Whether every byte shows as one byte: everywhere but on a UTF-8
  // terminal. Then a name of N bytes shows as N, and showInPlace lays them
  // over to in one pass, inline, with N a constant.
  //
  // Of the N bytes, the first `characters` are the name's characters and
  // the rest its tail, NULs and blanks, which a terminal shows as blanks:
  // only the characters go through the table, and the tail goes as blanks
  // in whole double words, up to 3 bytes past the end of to, where the
  // caller's blank columns must lie.
  bool oneByteEach() const { return !utf8_; }
  template <std::size_t N>
  void showInPlace(std::span<char, N> to,
                   std::span<const std::uint8_t, N> bytes,
                   std::size_t characters) const {
    if (!terminal_) {
      moveDoubleWords(to.data(), bytes.data(), N / 4);
      for (std::size_t i = N / 4 * 4; i < N; ++i) {
        to[i] = static_cast<char>(bytes[i]);
      }
      return;
    }
    translateBytes(to.data(), bytes.data(), characters, shown_.data());
    fillDoubleWords(to.data() + characters, 0x20202020u,
                    (N - characters + 3) / 4);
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
