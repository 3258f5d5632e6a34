// DOSRUN.COM, the tests' helper under DOSBox, whose shell can neither
// redirect standard error nor hand an exit code to the host:
//
//   DOSRUN PROGRAM [FAULTS]
//
// runs PROGRAM (full name and extension) in the current directory with
// IN, OUT and ERR of that directory on handles 0, 1 and 2, and writes
// RESULT: the exit code, the way DOS says the program ended, and whether
// the INT 0, INT 23h and INT 24h vectors were afterwards what they had
// been before, as "<code> <way> kept" or "<code> <way> changed". INT 24h is
// the helper's own while the program runs, a shell's prompt that answers
// Fail, or as a digit of FAULTS says: 0 Ignore, 1 Retry, 2 Abort; with +
// in FAULTS, DOS allows Fail (bit 3 of AH, with Retry and Ignore always
// allowed).
// The bytes of the file TAIL, if there is one, are the program's command
// tail. OPENS gets the mode (AL) of each open (3Dh) that the program made,
// in hexadecimal, one line for all. FAULTS, letters:
//   k  the keys of the file KEYS are typed at the console (INT 16h); all
//      three handles stay the console, and the text screen, cleared
//      first, is copied to SCREEN afterwards
//   h  the program inherits only one free handle
//   i, o, e  the program inherits handle 0, 1 or 2 closed
//   n  handle 0 is NUL, not IN
//   m  the program gets less memory than it keeps: enough to be loaded,
//      and 1 KB more
//   b  the program is run twice: first as with m, its standard error
//      going to NEED, then with just the KB free that its message there
//      names; l the same, with 1 KB less the second time; both hand the
//      program an environment of 1000 bytes
//   E  before the run, the program is run with environments of 79 sizes
//      (see tryEveryEnvironmentSize), and RESULT gets a line with the
//      number of sizes where the KB its message named were not just
//      enough
//   t  the program reads the true clock, not 14:05 on 21 December 1991
//   v, d, s, r, z, f, a, g, p, c, w, j, x, q, u, y  faults made in INT 21h
//   (see dosrun_hooks.S);
//      with s the keys of the file KEYS come from the serial line, and
//      RESULT gets a line with the number of keys left unread, and one
//      more if the program asked it for more than one byte at a time;
//      with u and y RESULT gets a line with the number of critical-error
//      prompts and the AH of the last, in hexadecimal

#include <cstddef>
#include <cstdint>

#include "dosrun_letters.h"
#include "platform/dos/runtime.h"

extern "C" {
// In assembly, with their arguments on the stack.
[[gnu::regparm(0)]] int dosrunExec(const char* program, void* parameterBlock);
[[gnu::regparm(0)]] void dosrunGetVector(int number, std::uint16_t vector[2]);
[[gnu::regparm(0)]] void dosrunSetVector(int number,
                                         const std::uint16_t vector[2]);
[[gnu::regparm(0)]] void dosrunCopyScreen(char* to);
void dosrunKeyHook();
void dosrunDosHook();
void dosrunCriticalHandler();
extern char dosrunFault, dosrunTrueClock, dosrunManyBytesAsked, dosrunVersion3;
extern std::uint8_t dosrunCriticalAllows, dosrunCriticalAnswer,
    dosrunCriticalAsked;
extern std::uint16_t dosrunKeyCount, dosrunKeyPosition, dosrunOpenCount,
    dosrunCriticalPrompts;
extern std::uint8_t dosrunOpenModes[16];
extern std::uint16_t dosrunOldKeyVector[2], dosrunOldDosVector[2];
char dosrunKeys[512];
}

namespace {

// A handle on the file name, or -1.
int openFile(const char* name, std::uint16_t access) {
  const DosRegisters r =
      callDos({.ax = static_cast<std::uint16_t>(0x3D00 | access),
               .dx = dosOffset(name)});
  return r.carry ? -1 : r.ax;
}

int createFile(const char* name) {
  const DosRegisters r =
      callDos({.ax = 0x3C00, .cx = 0, .dx = dosOffset(name)});
  return r.carry ? -1 : r.ax;
}

void closeFile(int handle) {
  callDos({.ax = 0x3E00, .bx = static_cast<std::uint16_t>(handle)});
}

void writeFile(int handle, const char* bytes, std::size_t size) {
  callDos({.ax = 0x4000,
           .bx = static_cast<std::uint16_t>(handle),
           .cx = static_cast<std::uint16_t>(size),
           .dx = dosOffset(bytes)});
}

std::size_t readFile(int handle, char* bytes, std::size_t size) {
  const DosRegisters r = callDos({.ax = 0x3F00,
                                  .bx = static_cast<std::uint16_t>(handle),
                                  .cx = static_cast<std::uint16_t>(size),
                                  .dx = dosOffset(bytes)});
  return r.carry ? 0 : r.ax;
}

// Puts the file on the standard handle (46h) and lets go of its own one.
void putOnHandle(int file, std::uint16_t standard) {
  if (file < 0) return;
  callDos(
      {.ax = 0x4600, .bx = static_cast<std::uint16_t>(file), .cx = standard});
  closeFile(file);
}

bool has(const char* faults, char letter) {
  for (const char* p = faults; *p != '\0'; ++p) {
    if (*p == letter) return true;
  }
  return false;
}

void writeNumber(int handle, int value) {
  char digits[8];
  std::size_t n = 0;
  do {
    digits[sizeof digits - 1 - n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  writeFile(handle, digits + sizeof digits - n, n);
}

// Takes all of the largest free block but leave paragraphs; answers the
// segment of the block taken, 0 if none.
std::uint16_t leaveMemory(std::uint16_t leave) {
  const DosRegisters largest = callDos({.ax = 0x4800, .bx = 0xFFFF});
  if (largest.bx <= leave) return 0;
  // The block taken has a header of one paragraph in front.
  const DosRegisters taken = callDos(
      {.ax = 0x4800, .bx = static_cast<std::uint16_t>(largest.bx - leave - 1)});
  return taken.carry ? 0 : taken.ax;
}

// 49h, with the block's segment in ES.
void releaseMemory(std::uint16_t segment) {
  if (segment == 0) return;
  asm volatile(
      "pushw %%es\n\t"
      "movw %%bx, %%es\n\t"
      "movb $0x49, %%ah\n\t"
      "int $0x21\n\t"
      "popw %%es"
      :
      : "b"(segment)
      : "ax", "memory", "cc");
}

// Takes all of the largest free block but what the program needs to be
// loaded (its file, the PSP) and 1 KB more, which a .COM gets on EXEC:
// less than the program keeps, whose data, heap and stack lie beyond.
// extra paragraphs more are left for its copy of the environment.
std::uint16_t leaveLittleMemory(const char* program, std::uint16_t extra = 0) {
  const int file = openFile(program, 0);
  if (file < 0) return 0;
  const DosRegisters end =
      callDos({.ax = 0x4202, .bx = static_cast<std::uint16_t>(file)});
  closeFile(file);
  const std::uint32_t size = std::uint32_t{end.dx} << 16 | end.ax;
  return leaveMemory(
      static_cast<std::uint16_t>((size + 256 + 15) / 16 + 64 + extra));
}

// The KB that the message in NEED names, 0 if it names none: its digits.
std::uint16_t neededKilobytes() {
  char text[128] = {};
  const int file = openFile("NEED", 0);
  if (file < 0) return 0;
  const std::size_t size = readFile(file, text, sizeof text - 1);
  closeFile(file);
  std::uint16_t kilobytes = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      kilobytes = static_cast<std::uint16_t>(kilobytes * 10 + text[i] - '0');
    }
  }
  return kilobytes;
}

struct ParameterBlock {
  std::uint16_t environment = 0;  // the helper's own
  std::uint16_t tail[2] = {};
  std::uint16_t fcb1[2] = {};
  std::uint16_t fcb2[2] = {};
} __attribute__((packed));

// A count, at most 126 characters, and a CR.
char tail[128] = {0, '\r'};
char emptyFcb[16] = {};
// An environment of its own, at the start of a paragraph: one variable,
// then the NUL that ends the environment; 1000 bytes in all for b and l.
alignas(16) char bigEnvironment[2048];
char screen[2000];

// The bytes of the environment of b and l.
constexpr std::size_t kNamedEnvironmentSize = 1000;

// An environment of size bytes, from 4 up, in bigEnvironment: the
// variable B=AAA..., its NUL, and the NUL that ends the environment.
void fillEnvironment(std::size_t size) {
  bigEnvironment[0] = 'B';
  bigEnvironment[1] = '=';
  for (std::size_t i = 2; i < size - 2; ++i) bigEnvironment[i] = 'A';
  bigEnvironment[size - 2] = '\0';
  bigEnvironment[size - 1] = '\0';
}

// The KB that the program's message names when it gets less memory than
// it keeps, with an environment of size bytes (block's environment is
// bigEnvironment): its standard error goes to NEED. 0 if it names none.
std::uint16_t namedKilobytes(const char* program, ParameterBlock& block,
                             std::size_t size) {
  fillEnvironment(size);
  // Room for the copy: the variables, the program's name and a header.
  const std::uint16_t taken = leaveLittleMemory(
      program, static_cast<std::uint16_t>((size + 128) / 16 + 1));
  putOnHandle(createFile("NEED"), 2);
  dosrunExec(program, &block);
  releaseMemory(taken);
  // Closed before it is read: DOSBox may hold its bytes until then.
  putOnHandle(openFile("NUL", 1), 2);
  return neededKilobytes();
}

// The exit code of the program run with just kilobytes free, -1 if EXEC
// failed.
int exitCodeWith(const char* program, ParameterBlock& block,
                 std::uint16_t kilobytes) {
  const std::uint16_t taken =
      leaveMemory(static_cast<std::uint16_t>(kilobytes * 64));
  const int ended = dosrunExec(program, &block);
  releaseMemory(taken);
  return ended < 0 ? -1 : ended & 0xFF;
}

// With environments of 64 sizes a paragraph apart, and of the 15 sizes
// between the first two: with each the program is run with less memory
// than it keeps, then with just the KB free that its message names (it
// must end with 0), then with 1 KB less (it must end with 255, as too
// little). ENVIRONS gets a line for each size where it did not: the
// size, the KB named, and the two exit codes. Standard output goes to
// NUL, standard error to NEED and then NUL; OUT and ERR are made again
// afterwards.
// Answers the number of sizes that failed.
int tryEveryEnvironmentSize(const char* program, ParameterBlock& block) {
  putOnHandle(openFile("NUL", 1), 1);
  const int environs = createFile("ENVIRONS");
  int failed = 0;
  for (std::size_t step = 0; step < 64 + 15; ++step) {
    const std::size_t size =
        kNamedEnvironmentSize + (step < 64 ? 16 * step : step - 63);
    const std::uint16_t kilobytes = namedKilobytes(program, block, size);
    const int enough =
        kilobytes > 0 ? exitCodeWith(program, block, kilobytes) : -1;
    const int less =
        kilobytes > 0 ? exitCodeWith(program, block, kilobytes - 1) : -1;
    if (enough == 0 && less == 255) continue;
    ++failed;
    const int values[] = {static_cast<int>(size), kilobytes, enough, less};
    for (const int value : values) {
      if (value < 0) {
        writeFile(environs, "-", 1);
      } else {
        writeNumber(environs, value);
      }
      writeFile(environs, " ", 1);
    }
    writeFile(environs, "\r\n", 2);
  }
  closeFile(environs);
  putOnHandle(createFile("OUT"), 1);
  putOnHandle(createFile("ERR"), 2);
  return failed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* program = argv[1];
  const char* faults = argc > 2 ? argv[2] : "";
  const bool keys = has(faults, dosrun::kTypedAtTheConsole);

  std::uint16_t segment;
  asm("movw %%cs, %0" : "=r"(segment));
  ParameterBlock block;
  const int tailFile = openFile("TAIL", 0);
  if (tailFile >= 0) {
    const std::size_t count = readFile(tailFile, tail + 1, 126);
    closeFile(tailFile);
    tail[0] = static_cast<char>(count);
    tail[1 + count] = '\r';
  }
  block.tail[0] = dosOffset(tail);
  block.tail[1] = segment;
  block.fcb1[0] = block.fcb2[0] = dosOffset(emptyFcb);
  block.fcb1[1] = block.fcb2[1] = segment;

  if (keys || has(faults, dosrun::kSerialConsole)) {
    const int file = openFile("KEYS", 0);
    if (file >= 0) {
      dosrunKeyCount = static_cast<std::uint16_t>(
          readFile(file, dosrunKeys, sizeof dosrunKeys));
      closeFile(file);
    }
  }
  if (keys) {
    asm volatile("int $0x10" : : "a"(std::uint16_t{0x0003}));  // clears it
  } else {
    const char* input = has(faults, dosrun::kInputIsNul) ? "NUL" : "IN";
    if (has(faults, dosrun::kInputIsPrn)) input = "PRN";
    putOnHandle(openFile(input, 0), 0);
    putOnHandle(createFile("OUT"), 1);
    putOnHandle(createFile("ERR"), 2);
  }
  const char closed[] = {dosrun::kInputClosed, dosrun::kOutputClosed,
                         dosrun::kErrorClosed};
  for (std::uint16_t handle = 0; handle <= 2; ++handle) {
    if (has(faults, closed[handle])) closeFile(handle);
  }
  // The five standard handles and fourteen more: the program gets one.
  if (has(faults, dosrun::kOneFreeHandle)) {
    int handle;
    do {
      handle = openFile("NUL", 0);
    } while (handle >= 0 && handle < 18);
  }

  std::uint16_t before[2], after[2];
  std::uint16_t criticalBefore[2], criticalAfter[2];
  std::uint16_t interruptBefore[2], interruptAfter[2];
  dosrunGetVector(0, before);
  dosrunGetVector(0x23, interruptBefore);
  dosrunVersion3 = has(faults, dosrun::kDos300) ? 1 : 0;
  dosrunTrueClock = has(faults, dosrun::kTrueClock) ? 1 : 0;
  dosrunFault = 0;
  dosrunManyBytesAsked = 0;
  for (const char letter : dosrun::kDosFaults) {
    if (has(faults, letter)) dosrunFault = letter;
  }
  // Retry and Ignore always allowed, the error in DOS's data area.
  dosrunCriticalAllows = has(faults, dosrun::kFailAllowed) ? 0x3C : 0x34;
  dosrunCriticalAnswer = 3;
  const char answers[] = {dosrun::kAnswerIgnore, dosrun::kAnswerRetry,
                          dosrun::kAnswerAbort};
  for (std::uint8_t answer = 0; answer <= 2; ++answer) {
    if (has(faults, answers[answer])) dosrunCriticalAnswer = answer;
  }
  dosrunGetVector(0x24, criticalBefore);
  const std::uint16_t critical[2] = {dosCodeOffset(&dosrunCriticalHandler),
                                     segment};
  dosrunSetVector(0x24, critical);
  dosrunGetVector(0x21, dosrunOldDosVector);
  dosrunGetVector(0x16, dosrunOldKeyVector);
  const std::uint16_t dosHook[2] = {dosCodeOffset(&dosrunDosHook), segment};
  const std::uint16_t keyHook[2] = {dosCodeOffset(&dosrunKeyHook), segment};
  dosrunSetVector(0x21, dosHook);
  if (keys) dosrunSetVector(0x16, keyHook);

  if (has(faults, dosrun::kLittleMemory)) leaveLittleMemory(program);
  const bool lessOne = has(faults, dosrun::kMemoryNamedLessOne);
  int failedEnvironments = -1;
  if (has(faults, dosrun::kEveryEnvironmentSize)) {
    block.environment =
        static_cast<std::uint16_t>(segment + dosOffset(bigEnvironment) / 16);
    failedEnvironments = tryEveryEnvironmentSize(program, block);
  }
  if (has(faults, dosrun::kMemoryNamedFreed) || lessOne) {
    block.environment =
        static_cast<std::uint16_t>(segment + dosOffset(bigEnvironment) / 16);
    const std::uint16_t kilobytes =
        namedKilobytes(program, block, kNamedEnvironmentSize);
    putOnHandle(createFile("ERR"), 2);
    if (kilobytes > 0) {
      leaveMemory(
          static_cast<std::uint16_t>((kilobytes - (lessOne ? 1 : 0)) * 64));
    }
  }
  const int ended = dosrunExec(program, &block);

  if (keys) dosrunSetVector(0x16, dosrunOldKeyVector);
  dosrunSetVector(0x21, dosrunOldDosVector);
  dosrunGetVector(0, after);
  dosrunGetVector(0x24, criticalAfter);
  dosrunGetVector(0x23, interruptAfter);
  const bool kept = before[0] == after[0] && before[1] == after[1] &&
                    interruptBefore[0] == interruptAfter[0] &&
                    interruptBefore[1] == interruptAfter[1] &&
                    criticalAfter[0] == critical[0] &&
                    criticalAfter[1] == critical[1];
  dosrunSetVector(0, before);
  dosrunSetVector(0x24, criticalBefore);

  if (keys) {
    dosrunCopyScreen(screen);
    const int file = createFile("SCREEN");
    writeFile(file, screen, sizeof screen);
    closeFile(file);
  }
  const int opens = createFile("OPENS");
  for (std::uint16_t i = 0; i < dosrunOpenCount; ++i) {
    static const char digits[] = "0123456789ABCDEF";
    const char mode[3] = {digits[dosrunOpenModes[i] >> 4],
                          digits[dosrunOpenModes[i] & 0x0F], ' '};
    writeFile(opens, mode, i + 1 < dosrunOpenCount ? 3 : 2);
  }
  closeFile(opens);

  const int result = createFile("RESULT");
  if (ended < 0) {
    writeFile(result, "EXEC failed\r\n", 13);
  } else {
    writeNumber(result, ended & 0xFF);
    writeFile(result, " ", 1);
    writeNumber(result, ended >> 8);
    writeFile(result, kept ? " kept\r\n" : " changed\r\n", kept ? 7 : 10);
  }
  if (has(faults, dosrun::kSerialConsole)) {
    writeFile(result, "keys left unread: ", 18);
    writeNumber(result, dosrunKeyCount - dosrunKeyPosition);
    writeFile(result, "\r\n", 2);
  }
  if (has(faults, dosrun::kCriticalReadError) ||
      has(faults, dosrun::kCriticalWriteError)) {
    static const char digits[] = "0123456789ABCDEF";
    const char asked[2] = {digits[dosrunCriticalAsked >> 4],
                           digits[dosrunCriticalAsked & 0x0F]};
    writeFile(result, "critical-error prompts: ", 24);
    writeNumber(result, dosrunCriticalPrompts);
    writeFile(result, ", AH ", 5);
    writeFile(result, asked, 2);
    writeFile(result, "\r\n", 2);
  }
  if (failedEnvironments >= 0) {
    writeFile(result, "environment sizes that failed: ", 31);
    writeNumber(result, failedEnvironments);
    writeFile(result, "\r\n", 2);
  }
  if (dosrunManyBytesAsked != 0) {
    static const char line[] = "several bytes asked of the serial line\r\n";
    writeFile(result, line, sizeof line - 1);
  }
  closeFile(result);
  return 0;
}
