// The run-time functions that the compiler and the C++ library headers
// call, written for a DOS program in one segment, the command line that
// main receives, and the stack check.

#include "platform/dos/runtime.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/dos/dos_layout.h"
#include "platform/stop_messages.h"

namespace {

constexpr std::size_t kMaxArguments = 64;
// The command tail fills the PSP from its place to the program's start:
// a count byte and the bytes; here the bytes and a NUL.
char commandTail[DOS_PROGRAM_START - DOS_PSP_COMMAND_TAIL];
char* arguments[kMaxArguments + 1];
char programName[] = "QUENDIX";

}  // namespace

extern "C" {

// Where the linker script puts the stack.
extern char dosStackBottom[];

namespace {
// The lowest that a checked frame may reach: the stack's bottom, the
// reserve above it, which the build names (DOS_STACK_RESERVE, or
// DOS_SPARE_STACK_RESERVE for QUENDIXS.COM), and above that the room for
// the unchecked frames of the record path that may come below a checked
// one. 0 once the stack check's own stop is under way.
std::uintptr_t stackLine = reinterpret_cast<std::uintptr_t>(dosStackBottom) +
                           QUENDIX_STACK_RESERVE + DOS_RECORD_PATH_STACK;
}  // namespace

char** dosArgv = arguments;
void* __dso_handle = nullptr;  // NOLINT(bugprone-reserved-identifier)

namespace {
void (*endHook)() = nullptr;
void (*divideFaultHook)() = nullptr;
void (*interruptHook)() = nullptr;
}  // namespace

void dosSetEndHook(void (*hook)()) { endHook = hook; }
void dosSetDivideFaultHook(void (*hook)()) { divideFaultHook = hook; }
void dosSetInterruptHook(void (*hook)()) { interruptHook = hook; }

// The hook leaves before it runs, so that an end that comes while it runs
// (the stack check's) does not run it again.
[[noreturn]] void dosEnd(int status) {
  void (*hook)() = endHook;
  endHook = nullptr;
  if (hook != nullptr) hook();
  const std::uint16_t ax = 0x4C00 | static_cast<std::uint8_t>(status);
  asm volatile("int $0x21" : : "a"(ax));
  __builtin_unreachable();
}

// The platform sets the hook before it points INT 0 at
// dosDivideFaultEntry, so a fault always finds it; the hook reports the
// fault and ends the run. The end after it only keeps the promise that
// this never returns.
[[noreturn]] void dosDivideFault() {
  divideFaultHook();
  dosEnd(255);
}

void dosInterrupt() {
  if (interruptHook != nullptr) interruptHook();
}

void dosWriteError(const char* text, std::uint16_t size) {
  std::uint16_t ax = 0x4000;
  asm volatile("int $0x21"
               : "+a"(ax)
               : "b"(std::uint16_t{2}), "c"(size), "d"(dosOffset(text))
               : "memory", "cc");
}

// The segment of the program's PSP, which the start-up keeps.
extern std::uint16_t dosPspSegment;

}  // extern "C"

// Through ES, which holds the program's segment again afterwards.
std::uint8_t dosPspByte(std::uint16_t offset) {
  std::uint8_t value;
  asm volatile(
      "pushw %%es\n\t"
      "movw %1, %%es\n\t"
      "movb %%es:(%%bx), %0\n\t"
      "popw %%es"
      : "=q"(value)
      : "r"(dosPspSegment), "b"(offset)
      : "memory");
  return value;
}

std::uint16_t dosPspWord(std::uint16_t offset) {
  std::uint16_t value;
  asm volatile(
      "pushw %%es\n\t"
      "movw %1, %%es\n\t"
      "movw %%es:(%%bx), %0\n\t"
      "popw %%es"
      : "=r"(value)
      : "r"(dosPspSegment), "b"(offset)
      : "memory");
  return value;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): a place, a value
void dosSetPspWord(std::uint16_t offset, std::uint16_t value) {
  asm volatile(
      "pushw %%es\n\t"
      "movw %0, %%es\n\t"
      "movw %2, %%es:(%%bx)\n\t"
      "popw %%es"
      :
      : "r"(dosPspSegment), "b"(offset), "r"(value)
      : "memory");
}

extern "C" {

// The command tail in the PSP, split at blanks and tabs, as main's
// arguments after the program's name.
int dosCommandLine() {
  std::size_t length = dosPspByte(DOS_PSP_COMMAND_TAIL);
  if (length > sizeof commandTail - 1) length = sizeof commandTail - 1;
  for (std::size_t i = 0; i < length; ++i) {
    const auto c = static_cast<char>(
        dosPspByte(static_cast<std::uint16_t>(DOS_PSP_COMMAND_TAIL + 1 + i)));
    commandTail[i] = c == '\r' ? '\0' : c;
  }
  commandTail[length] = '\0';

  int argc = 0;
  arguments[argc++] = programName;
  char* p = commandTail;
  while (*p != '\0' && argc < static_cast<int>(kMaxArguments)) {
    while (*p == ' ' || *p == '\t') *p++ = '\0';
    if (*p == '\0') break;
    arguments[argc++] = p;
    while (*p != '\0' && *p != ' ' && *p != '\t') ++p;
  }
  arguments[argc] = nullptr;
  return argc;
}

// Every function of the program that the compiler did not inline calls
// this on entry, its frame already made (the build's
// -finstrument-function-entry-bare): a frame that reaches into the
// stack's reserve (stackLine above) stops the program with R6000, before
// the end-of-run steps could need more. A function inlined into another
// is part of that one's frame and checked with it. The check costs a call,
// a compare and a return; the stop sets the line to 0, so that nothing is
// checked while it ends the program.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the compiler's name
void __cyg_profile_func_enter_bare() {
  std::uint32_t sp;
  asm volatile("movl %%esp, %0" : "=r"(sp));
  if (sp >= stackLine) return;
  stackLine = 0;
  dosStop(quendix::stop::kStackOverflow, 255);
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): C's own signature
void* memcpy(void* to, const void* from, std::size_t size) {
  void* d = to;
  asm volatile("rep movsb" : "+D"(d), "+S"(from), "+c"(size) : : "memory");
  return to;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): C's own signature
void* memmove(void* to, const void* from, std::size_t size) {
  auto* d = static_cast<unsigned char*>(to);
  const auto* s = static_cast<const unsigned char*>(from);
  if (d <= s || d >= s + size) return memcpy(to, from, size);
  while (size > 0) {
    --size;
    d[size] = s[size];
  }
  return to;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): C's own signature
void* memset(void* to, int value, std::size_t size) {
  void* d = to;
  asm volatile("rep stosb"
               : "+D"(d), "+c"(size)
               : "a"(static_cast<unsigned char>(value))
               : "memory");
  return to;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): C's own signature
int memcmp(const void* a, const void* b, std::size_t size) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (std::size_t i = 0; i < size; ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): C's own signature
void* memchr(const void* in, int value, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(in);
  for (std::size_t i = 0; i < size; ++i) {
    if (p[i] == static_cast<unsigned char>(value)) {
      return const_cast<unsigned char*>(p + i);
    }
  }
  return nullptr;
}

std::size_t strlen(const char* text) {
  std::size_t n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

// Nothing in the program ends this way; if something did, the status
// says that it was no normal end.
[[noreturn]] void abort() { dosEnd(255); }

// The names the compiler calls.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
[[noreturn]] void __cxa_pure_virtual() { dosEnd(255); }

// Static objects live until the process ends; nothing runs after that.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

}  // extern "C"

// Nothing is ever deleted: the platform's objects are static.
void operator delete(void*) noexcept {}
void operator delete(void*, std::size_t) noexcept {}

namespace std {
// string_view::substr of g++'s C++ library (<string_view>, through
// __sv_check) calls this when a position lies past the end, which the
// program never asks for; substr is used on file names (file_names.cc,
// open_record_file.cc). Built with no exceptions and no library, the DOS
// program ends there instead. Another C++ library calls a helper of its
// own name, which then needs defining here in this one's place: libc++,
// for one, inlines its std::__throw_out_of_range, which with exceptions
// off calls abort(), defined above.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the library's name
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { dosEnd(255); }
}  // namespace std
