// Text laid out in place, in a buffer of fixed capacity: console lines,
// file names and failure reports. The run needs no memory for them, which
// matters most for the report that says memory ran out. Whatever does not
// fit is cut. A progress line is made once per record, so every append
// copies its bytes at once and nothing is filled that is not written.
// Room for a lead of up to Lead bytes in front of the text lets a writer
// put a line end or a blank before it and write both in one go, with no
// copy of the text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "files/terminal_text.h"
#include "platform/record_path.h"

namespace quendix {

template <std::size_t Capacity, std::size_t Lead = 0>
class FixedText {
 public:
  static constexpr std::size_t kCapacity = Capacity;
  static constexpr std::size_t kLead = Lead;

  // Not FixedText() = default: FixedText() would then fill the buffer
  // with zeros first.
  FixedText() {}  // NOLINT(modernize-use-equals-default)
  explicit FixedText(std::string_view text) { append(text); }

  QUENDIX_RECORD_PATH FixedText& append(std::string_view text) {
    const std::size_t count = fitting(text.size());
    if (count != 0) std::memcpy(end(), text.data(), count);
    size_ += count;
    return *this;
  }

  // A text from outside the program: an answer as typed, a name in a
  // report. On a terminal its control bytes show as "?".
  FixedText& appendShown(std::string_view text, bool forTerminal) {
    if (!forTerminal) return append(text);
    const std::size_t count = fitting(text.size());
    char* to = end();
    for (std::size_t i = 0; i < count; ++i) to[i] = shownOnTerminal(text[i]);
    size_ += count;
    return *this;
  }

  // Each byte of bytes as shown, the byte that stands for it in shown.
  QUENDIX_RECORD_PATH FixedText& appendThrough(
      std::span<const std::uint8_t> bytes, const std::array<char, 256>& shown) {
    const std::size_t count = fitting(bytes.size());
    char* to = end();
    for (std::size_t i = 0; i < count; ++i) to[i] = shown[bytes[i]];
    size_ += count;
    return *this;
  }

  // Right-justified in width columns, blank-filled: never a plus sign,
  // never a leading zero, at least one digit. The digits are written in
  // place, the last first; a field of 11 columns or more holds any number,
  // so its digits need no counting first.
  FixedText& appendNumber(std::int32_t value, std::size_t width = 0) {
    const bool negative = value < 0;
    // The magnitude in unsigned arithmetic: -2147483648 has one too.
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (negative) magnitude = 0U - magnitude;
    std::size_t field = width;
    if (width < kWidestNumber) {
      std::size_t digits = 1;  // 10 at the most
      for (std::uint32_t power = 10; digits < 10 && magnitude >= power;
           power *= 10) {
        ++digits;
      }
      const std::size_t count = digits + (negative ? 1 : 0);
      if (count > field) field = count;
    }
    if (fitting(field) != field) return appendCut(value, width);

    char* const start = end();
    char* at = start + field;
    do {
      *--at = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *--at = '-';
    while (at != start) *--at = ' ';
    size_ += field;
    return *this;
  }

  // Fills with fill up to size characters.
  FixedText& padTo(std::size_t size, char fill) {
    if (size > size_) {
      const std::size_t count = fitting(size - size_);
      std::memset(end(), fill, count);
      size_ += count;
    }
    return *this;
  }

  // The text with lead in front of it, in the room kept for that; lead
  // is cut to that room. The text itself stays as it is. A lead is a byte
  // or two, put in place one by one.
  std::string_view withLead(std::string_view lead) {
    const std::size_t count = lead.size() < kLead ? lead.size() : kLead;
    char* from = chars_ + kLead - count;
    for (std::size_t i = 0; i < count; ++i) from[i] = lead[i];
    return {from, count + size_};
  }

  // The text's characters, to change in place.
  std::span<char> chars() { return {chars_ + kLead, size_}; }
  // Keeps the first size characters, when there are more.
  void cut(std::size_t size) {
    if (size < size_) size_ = size;
  }

  std::string_view view() const { return {chars_ + kLead, size_}; }
  operator std::string_view() const { return view(); }  // NOLINT
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }

 private:
  // How many of count bytes still fit.
  std::size_t fitting(std::size_t count) const {
    const std::size_t room = kCapacity - size_;
    return count < room ? count : room;
  }
  char* end() { return chars_ + kLead + size_; }

  // A number whose field does not fit whole: as much of it as does.
  FixedText& appendCut(std::int32_t value, std::size_t width) {
    // The widest field that is asked for.
    FixedText<kWidestNumber + kWidestNumber> whole;
    whole.appendNumber(value, width < kWidestNumber ? width : kWidestNumber);
    padTo(size_ + (width > kWidestNumber ? width - kWidestNumber : 0), ' ');
    return append(whole.view());
  }

  // The most characters a 32-bit number takes: -2147483648.
  static constexpr std::size_t kWidestNumber = 11;

  // Only the first size_ bytes behind the lead are ever read.
  char chars_[kLead + kCapacity];
  std::size_t size_ = 0;
};

}  // namespace quendix
