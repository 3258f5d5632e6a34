// CLOCK.COM, for bench/dosbox.sh: writes the DOS clock (2Ch) to standard
// output as hundredths of a second since midnight and CR LF, so that a
// batch file can take the time inside the emulated machine before and
// after each run. The clock moves in ticks of about 55 ms.

#include <cstddef>
#include <cstdint>

#include "platform/dos/runtime.h"

int main() {
  // 2Ch: the hour in CH, the minute in CL, the second in DH and the
  // hundredths in DL.
  const DosRegisters now = callDos({.ax = 0x2C00});
  std::uint32_t value =
      ((now.cx >> 8) * 3600U + (now.cx & 0xFF) * 60U + (now.dx >> 8)) * 100U +
      (now.dx & 0xFF);
  char text[12];
  std::size_t at = sizeof text;
  text[--at] = '\n';
  text[--at] = '\r';
  do {
    text[--at] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  callDos({.ax = 0x4000,
           .bx = 1,
           .cx = static_cast<std::uint16_t>(sizeof text - at),
           .dx = dosOffset(text + at)});
  return 0;
}
