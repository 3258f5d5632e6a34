// FLOOR.COM, the floor that bench/dosbox.sh measures QUENDIX.COM against:
// the same work per record, written as plainly as C++ allows. It converts
// SFUSERS.DAT in the current directory into SIMPLEX\USERLIST.BBS with, per
// record, the DOS calls that QUENDIX.COM makes (3Fh of 315 bytes, 40h of
// 152 bytes, 40h of the progress line with the line end owed before it)
// and writes the same bytes: the records, and on standard output the
// progress lines as QUENDIX.COM writes them there. Where standard output
// is a character device (the screen, NUL), QUENDIX.COM shows each byte of
// a name as the screen shows it (NUL as a blank, a control byte as ?), so
// the floor does that too, through a table. No dialogue, no checks beyond
// the end of the file, no stack check.

#include <cstddef>
#include <cstdint>

#include "platform/dos/runtime.h"

namespace {

constexpr std::uint16_t kSourceSize = 315;
constexpr std::uint16_t kTargetSize = 152;
// CR LF, the record number in 11 columns, a blank, the 41 bytes of the
// name and the privilege in 11 columns.
constexpr std::uint16_t kLineSize = 2 + 11 + 1 + 41 + 11;

std::uint8_t source[kSourceSize];
std::uint8_t target[kTargetSize];
char line[kLineSize];
// What each byte of a name shows as on a character device.
char shown[256];

// A text of the source, a count byte and its characters, as the target's
// field of width bytes: the characters, at most 32 NULs, then blanks.
void copyText(std::size_t countAt, std::size_t to, std::size_t width) {
  std::size_t count = source[countAt];
  if (count > 127) count = width;
  if (count > width) count = width;
  std::size_t nuls = width - count;
  if (nuls > 32) nuls = 32;
  std::size_t i = 0;
  for (; i < count; ++i) target[to + i] = source[countAt + 1 + i];
  for (; i < count + nuls; ++i) target[to + i] = 0;
  for (; i < width; ++i) target[to + i] = ' ';
}

void put16(std::size_t at, std::uint32_t value) {
  target[at] = static_cast<std::uint8_t>(value);
  target[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::size_t at, std::uint32_t value) {
  put16(at, value);
  put16(at + 2, value >> 16);
}

std::uint32_t get16(std::size_t at) {
  return source[at] | static_cast<std::uint32_t>(source[at + 1]) << 8;
}

std::uint32_t get32(std::size_t at) { return get16(at) | get16(at + 2) << 16; }

void convert(std::uint16_t packedDate) {
  copyText(0, 0, 41);
  copyText(62, 41, 16);
  copyText(31, 57, 31);
  copyText(92, 88, 15);
  for (std::size_t i = 103; i < 118; ++i) target[i] = 0;
  const auto level = static_cast<std::int16_t>(get16(114));
  std::uint8_t privilege = 255;
  if (level == 0) {
    privilege = 0;
  } else if (level > 0 && level < 10) {
    privilege = 1;
  } else if (level >= 10 && level < 100) {
    privilege = static_cast<std::uint8_t>(level / 10 * 10);
  }
  target[118] = privilege;
  put16(119, privilege == 255 ? 0xFFFF : 0);
  target[121] = source[270];
  put16(122, 0);
  put16(124, (source[274] != 0 ? 5 : 0) | (source[142] & 4 ? 2 : 0));
  put16(126, packedDate);
  put16(128, packedDate);
  put16(130, 0);
  put16(132, get16(132));
  put16(134, 0);
  put16(136, get16(116));
  put32(138, get32(124) << 10);
  put16(142, get16(120));
  put32(144, get32(128) << 10);
  put32(148, 0);
}

// value right-justified in the 11 columns that end at end.
void putNumber(std::size_t end, std::uint32_t value) {
  std::size_t at = end;
  do {
    line[--at] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (at > end - 11) line[--at] = ' ';
}

std::uint16_t call(std::uint16_t ax, std::uint16_t bx, std::uint16_t cx,
                   const void* dx) {
  return callDos({.ax = ax, .bx = bx, .cx = cx, .dx = dosOffset(dx)}).ax;
}

}  // namespace

int main() {
  const DosRegisters in =
      callDos({.ax = 0x3D00, .dx = dosOffset("SFUSERS.DAT")});
  const DosRegisters out = callDos(
      {.ax = 0x3C00, .cx = 0, .dx = dosOffset("SIMPLEX\\USERLIST.BBS")});
  if (in.carry || out.carry) return 1;
  // 2Ah: the year in CX, the month in DH, the day in DL.
  const DosRegisters today = callDos({.ax = 0x2A00});
  const auto packedDate = static_cast<std::uint16_t>(
      (today.dx & 0x1F) | (today.dx >> 8 & 0x0F) << 5 |
      ((today.cx - 1980) & 0x3F) << 9);

  // 4400h: bit 7 of DX, a character device.
  const bool device = (callDos({.ax = 0x4400, .bx = 1}).dx & 0x80) != 0;
  for (std::size_t byte = 0; byte < sizeof shown; ++byte) {
    shown[byte] = static_cast<char>(byte);
    if (byte < 0x20 || byte == 0x7F) shown[byte] = '?';
  }
  shown[0] = ' ';

  line[0] = '\r';
  line[1] = '\n';
  line[13] = ' ';
  for (std::uint32_t number = 1;
       call(0x3F00, in.ax, kSourceSize, source) == kSourceSize; ++number) {
    convert(packedDate);
    call(0x4000, out.ax, kTargetSize, target);
    putNumber(13, number);
    if (device) {
      for (std::size_t i = 0; i < 41; ++i) line[14 + i] = shown[target[i]];
    } else {
      for (std::size_t i = 0; i < 41; ++i) {
        line[14 + i] = static_cast<char>(target[i]);
      }
    }
    putNumber(66, target[118]);
    call(0x4000, 1, kLineSize, line);
  }
  call(0x3E00, in.ax, 0, nullptr);
  call(0x3E00, out.ax, 0, nullptr);
  return 0;
}
