// One rule for every text that comes from outside the program (names from
// the records, the operator's answers, a path in a report): on a terminal
// its control bytes would drive the screen, so they show as "?". A pipe or
// a file gets every byte as it is.
#pragma once

namespace quendix {

inline bool isControlByte(unsigned char byte) {
  return (byte >= 0x01 && byte <= 0x1F) || byte == 0x7F;
}

inline char shownOnTerminal(char c) {
  return isControlByte(static_cast<unsigned char>(c)) ? '?' : c;
}

}  // namespace quendix
