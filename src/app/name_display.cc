/*
 * Turns the bytes of names into what standard output shows. showOnTerminal does the costly part
 * ahead, asking the platform for its character set and filling the lookup tables; append then only
 * looks bytes up for each record. Until showOnTerminal has run, append passes bytes through
 * unchanged.
 */
#include "app/name_display.h"

#include <cstddef>
#include <string_view>

#include "files/terminal_text.h"
#include "platform/record_path.h"

namespace quendix {

void NameDisplay::showOnTerminal(Platform& os) {
  terminal_ = true;
  const TerminalCharset charset = os.terminalCharset();
  utf8_ = charset == TerminalCharset::kUtf8;
  for (std::size_t byte = 0; byte < shown_.size(); ++byte) {
    char shown = static_cast<char>(byte);
    if (byte == 0) {
      shown = ' ';  // as the DOS screen shows it
    } else if (byte < 0x80) {
      shown = shownOnTerminal(shown);
    } else if (charset == TerminalCharset::kOther && byte < 0xA0) {
      shown = '?';  // the C1 control range of an 8-bit set
    }
    shown_[byte] = shown;
  }
  // Without UTF-8 the three-byte table stays unfilled, and append goes by utf8_ so as not to read
  // it.
  if (!utf8_) return;
  // Entry i stands for byte 0x80 + i, the offset append takes off again.
  for (std::uint8_t i = 0; i < 128; ++i) {
    const char16_t c = os.dosCharacter(i);
    std::array<char, 3>& bytes = utf8Of_[i];
    if (c < 0x80) {
      bytes[0] = static_cast<char>(c);
      utf8Size_[i] = 1;
    } else if (c < 0x800) {
      bytes[0] = static_cast<char>(0xC0 | (c >> 6));
      bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
      utf8Size_[i] = 2;
    } else {
      // Three bytes hold any 16-bit value: 0x2591 becomes E2 96 91.
      bytes[0] = static_cast<char>(0xE0 | (c >> 12));
      bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
      utf8Size_[i] = 3;
    }
  }
}

QUENDIX_RECORD_PATH void NameDisplay::append(
    Line& line, std::span<const std::uint8_t> bytes) const {
  if (!terminal_) {
    line.append({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return;
  }
  if (utf8_) {
    for (std::uint8_t byte : bytes) {
      if (byte < 0x80) {
        line.append({&shown_[byte], 1});
      } else {
        line.append({utf8Of_[byte - 0x80].data(), utf8Size_[byte - 0x80]});
      }
    }
    return;
  }
  line.appendThrough(bytes, shown_);
}

}  // namespace quendix
