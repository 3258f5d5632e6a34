#include "app/name_display.h"

#include <string_view>

#include "files/terminal_text.h"

namespace quendix {

NameDisplay NameDisplay::forTerminal(Platform& os) {
  NameDisplay display;
  display.terminal_ = true;
  display.charset_ = os.terminalCharset();
  if (display.charset_ != TerminalCharset::kUtf8) return display;
  for (std::uint8_t i = 0; i < 128; ++i) {
    const char16_t c = os.dosCharacter(i);
    std::array<char, 3>& bytes = display.utf8_[i];
    if (c < 0x80) {
      bytes[0] = static_cast<char>(c);
      display.utf8Size_[i] = 1;
    } else if (c < 0x800) {
      bytes[0] = static_cast<char>(0xC0 | (c >> 6));
      bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
      display.utf8Size_[i] = 2;
    } else {
      bytes[0] = static_cast<char>(0xE0 | (c >> 12));
      bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
      display.utf8Size_[i] = 3;
    }
  }
  return display;
}

void NameDisplay::append(Line& line, std::uint8_t byte) const {
  if (terminal_ && byte >= 0x80 && charset_ == TerminalCharset::kUtf8) {
    line.append({utf8_[byte - 0x80].data(), utf8Size_[byte - 0x80]});
    return;
  }
  char shown = static_cast<char>(byte);
  if (terminal_ && byte < 0x80) {
    shown = shownOnTerminal(shown);
  } else if (terminal_ && charset_ == TerminalCharset::kOther && byte < 0xA0) {
    shown = '?';  // the C1 control range of an 8-bit set
  }
  line.append({&shown, 1});
}

}  // namespace quendix
