// The least run-time that a DOS program of this project needs, beside its
// start-up (crt0.S): the entry points that the start-up and the platform
// share, and the end of the program.
#pragma once

#include <cstddef>
#include <cstdint>

// The registers of one INT 21h call. DS and ES hold the program's segment
// throughout; no service called through this changes them.
struct DosRegisters {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
  bool carry = false;
};

inline DosRegisters callDos(DosRegisters r) {
  asm volatile("int $0x21"
               : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+S"(r.si),
                 "+D"(r.di), "=@ccc"(r.carry)
               :
               : "memory");
  return r;
}

// The 16-bit offset of a pointer, as DOS takes it in a register.
inline std::uint16_t dosOffset(const void* p) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p));
}

// 3Fh (read) or 40h (write) of count bytes of handle at the offset of
// at: the calls that every record makes, with only the registers they
// take, so that nothing else is saved or cleared around them. AX is the
// count moved, or with carry the error.
struct DosTransfer {
  std::uint16_t ax;
  bool carry;
};
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): AX, BX, CX, DX
inline DosTransfer dosTransfer(std::uint16_t function, std::uint16_t handle,
                               std::uint16_t count, const void* at) {
  DosTransfer r{.ax = function, .carry = false};
  asm volatile("int $0x21"
               : "+a"(r.ax), "=@ccc"(r.carry)
               : "b"(handle), "c"(count), "d"(dosOffset(at))
               : "memory");
  return r;
}

extern "C" {

// The end of the program with status, the one way it ends once the
// start-up has handed over to C++: the hook, once, if a platform has set
// one (it puts back what the platform changed), then 4Ch.
[[noreturn]] void dosEnd(int status);
void dosSetEndHook(void (*hook)());

// Writes text to standard error with 40h; for the run-time's own stops.
void dosWriteError(const char* text, std::uint16_t size);

// The entry points in crt0.S, which the platform puts into the vectors.
void dosDivideFaultEntry();
void dosTerminateEntry();
void dosCriticalErrorEntry();
void dosInterruptEntry();

// Called by dosDivideFaultEntry: the hook that the platform sets before it
// points INT 0 there, which ends the run.
[[noreturn]] void dosDivideFault();
void dosSetDivideFaultHook(void (*hook)());

// Called by dosInterruptEntry, for Ctrl-C or Ctrl-Break: the hook that
// the platform sets before it points INT 23h there, which ends the run or
// returns, and the interrupted DOS call then goes on.
void dosInterrupt();
void dosSetInterruptHook(void (*hook)());
}

// A stop of the program's own: its message (platform/stop_messages.h,
// without the array's closing NUL) on standard error, then the end with
// status (dosEnd).
template <std::size_t size>
[[noreturn]] void dosStop(const char (&message)[size], int status) {
  dosWriteError(message, size - 1);
  dosEnd(status);
}

// The offset of a routine of the program, as a vector holds it.
inline std::uint16_t dosCodeOffset(void (*routine)()) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(routine));
}

// A byte and a word of the PSP, at an offset from its start: the program
// runs in its own segment above the PSP (crt0.S).
std::uint8_t dosPspByte(std::uint16_t offset);
std::uint16_t dosPspWord(std::uint16_t offset);
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a place, a value
void dosSetPspWord(std::uint16_t offset, std::uint16_t value);
