// Text laid out in place, in a buffer of fixed capacity: console lines,
// file names and failure reports. The run needs no memory for them, which
// matters most for the report that says memory ran out. Whatever does not
// fit is cut.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/terminal_text.h"

namespace quendix {

template <std::size_t Capacity>
class FixedText {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  FixedText() = default;
  explicit FixedText(std::string_view text) { append(text); }

  FixedText& append(std::string_view text) {
    for (char c : text) {
      if (size_ < kCapacity) chars_[size_++] = c;
    }
    return *this;
  }

  // A text from outside the program: an answer as typed, a name in a
  // report. On a terminal its control bytes show as "?".
  FixedText& appendShown(std::string_view text, bool forTerminal) {
    for (char c : text) {
      const char shown = forTerminal ? shownOnTerminal(c) : c;
      append({&shown, 1});
    }
    return *this;
  }

  // Right-justified in width columns, blank-filled: never a plus sign,
  // never a leading zero, at least one digit.
  FixedText& appendNumber(std::int32_t value, std::size_t width = 0) {
    char digits[11];  // "-2147483648"
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const auto count = static_cast<std::size_t>(result.ptr - digits);
    for (std::size_t i = count; i < width; ++i) append(" ");
    return append({digits, count});
  }

  // Fills with fill up to size characters.
  FixedText& padTo(std::size_t size, char fill) {
    while (size_ < size && size_ < kCapacity) chars_[size_++] = fill;
    return *this;
  }

  std::string_view view() const { return {chars_, size_}; }
  operator std::string_view() const { return view(); }  // NOLINT
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }

 private:
  char chars_[kCapacity] = {};
  std::size_t size_ = 0;
};

}  // namespace quendix
