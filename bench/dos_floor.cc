// FLOOR.COM, the floor that bench/dosbox.sh measures QUENDIX.COM against:
// the same work per record, written as tightly as the DOS calls allow. It
// converts SFUSERS.DAT in the current directory into SIMPLEX\USERLIST.BBS
// with, per record, the DOS calls that QUENDIX.COM makes (3Fh of 315
// bytes, 40h of 152 bytes, 40h of the progress line with the line end owed
// before it) and writes the same bytes: the records, and on standard
// output the progress lines as QUENDIX.COM writes them there. The record
// number is kept as decimal text in the line and counted up in place; the
// copies and fills are block moves inline; the counters are 16-bit. Where
// standard output is a character device (the screen, NUL), QUENDIX.COM
// shows each byte of a name as the screen shows it (NUL as a blank, a
// control byte as ?), so the floor does that too, through a table; to a
// file the name's bytes are copied as they are. No dialogue, no checks
// beyond the end of the file, no stack check.

#include <cstdint>

#include "platform/dos/runtime.h"

namespace {

constexpr std::uint16_t kSourceSize = 315;
constexpr std::uint16_t kTargetSize = 152;
// CR LF, the record number in 11 columns, a blank, the 41 bytes of the
// name and the privilege in 11 columns.
constexpr std::uint16_t kNumberEnd = 2 + 11;
constexpr std::uint16_t kNameAt = kNumberEnd + 1;
constexpr std::uint16_t kLineSize = kNameAt + 41 + 11;

std::uint8_t source[kSourceSize];
std::uint8_t target[kTargetSize];
char line[kLineSize];
// What each byte of a name shows as on a character device.
char shown[256];

void moveBytes(void* to, const void* from, std::uint16_t count) {
  asm volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(count) : : "memory");
}

void fillBytes(void* to, std::uint8_t value, std::uint16_t count) {
  asm volatile("rep stosb" : "+D"(to), "+c"(count) : "a"(value) : "memory");
}

// A text of the source, a count byte and its characters, as the target's
// field of width bytes: the characters, at most 32 NULs, then blanks.
inline void copyText(std::uint16_t countAt, std::uint8_t* to,
                     std::uint16_t width) {
  std::uint16_t count = source[countAt];
  if (count > width) count = width;
  std::uint16_t nuls = width - count;
  if (nuls > 32) nuls = 32;
  moveBytes(to, source + countAt + 1, count);
  fillBytes(to + count, 0, nuls);
  fillBytes(to + count + nuls, ' ', width - count - nuls);
}

inline std::uint16_t get16(std::uint16_t at) {
  return static_cast<std::uint16_t>(source[at] | source[at + 1] << 8);
}

inline void put16(std::uint16_t at, std::uint16_t value) {
  target[at] = static_cast<std::uint8_t>(value);
  target[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void put32(std::uint16_t at, std::uint32_t value) {
  put16(at, static_cast<std::uint16_t>(value));
  put16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

inline std::uint32_t get32(std::uint16_t at) {
  return get16(at) | static_cast<std::uint32_t>(get16(at + 2)) << 16;
}

void convert(std::uint16_t packedDate) {
  copyText(0, target, 41);
  copyText(62, target + 41, 16);
  copyText(31, target + 57, 31);
  copyText(92, target + 88, 15);
  fillBytes(target + 103, 0, 15);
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

// The record number in the line, one more: the last digit counts up, a 9
// turns to 0 and carries into the column before it, a blank there to 1.
void countUp() {
  char* at = line + kNumberEnd - 1;
  while (*at == '9') *at-- = '0';
  *at = *at == ' ' ? '1' : static_cast<char>(*at + 1);
}

// The privilege, 0 to 255, in the last three of its 11 columns.
void putPrivilege(std::uint8_t value) {
  char* end = line + kLineSize;
  end[-1] = static_cast<char>('0' + value % 10);
  end[-2] = value >= 10 ? static_cast<char>('0' + value / 10 % 10) : ' ';
  end[-3] = value >= 100 ? static_cast<char>('0' + value / 100) : ' ';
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
  for (std::uint16_t byte = 0; byte < sizeof shown; ++byte) {
    shown[byte] = static_cast<char>(byte);
    if (byte < 0x20 || byte == 0x7F) shown[byte] = '?';
  }
  shown[0] = ' ';

  fillBytes(line, ' ', kLineSize);
  line[0] = '\r';
  line[1] = '\n';
  line[kNumberEnd - 1] = '0';
  while (call(0x3F00, in.ax, kSourceSize, source) == kSourceSize) {
    convert(packedDate);
    call(0x4000, out.ax, kTargetSize, target);
    countUp();
    if (device) {
      for (std::uint16_t i = 0; i < 41; ++i) {
        line[kNameAt + i] = shown[target[i]];
      }
    } else {
      moveBytes(line + kNameAt, target, 41);
    }
    putPrivilege(target[118]);
    call(0x4000, 1, kLineSize, line);
  }
  call(0x3E00, in.ax, 0, nullptr);
  call(0x3E00, out.ax, 0, nullptr);
  return 0;
}
