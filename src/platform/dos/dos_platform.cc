// The platform over DOS's INT 21h services, for a .COM in real mode: one
// segment holds the program, its data, the heap and the stack, so every
// pointer's offset is what DOS takes in DX, SI or DI. Names are bytes of
// the DOS code page as typed, handed to DOS unchanged; DOS ignores letter
// case and has no links, so the canonical name tells one file from
// another.
//
// Its parts, in this order: the buffers that DOS answers into and the
// paths handed to it; the DOS version, the sharing mode and the handles'
// device information; the standard handles a parent closed; the opens'
// answers; the interrupt vectors and the guard; the heap; the canonical
// name; the far call into DOS's case map; the line reader of a serial line
// (a raw device after CTTY); and the platform class itself, with the
// failure reasons of the record loop's calls (dos_record_io.h) after it.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/code_page_437.h"
#include "platform/dos/dos_canonical_name.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_layout.h"
#include "platform/dos/dos_record_io.h"
#include "platform/dos/runtime.h"
#include "platform/held_in_place.h"
#include "platform/platform.h"
#include "platform/stop_messages.h"

// Defined in crt0.S: the vectors that the program replaced, and where the
// linker script puts the heap.
extern "C" {
extern std::uint16_t dosSavedDivideVector[2];    // offset, segment
extern std::uint16_t dosParentTerminate[2];      // offset, segment
extern std::uint16_t dosSavedCriticalVector[2];  // offset, segment
extern char dosHeapStart[], dosHeapEnd[];
extern const volatile std::uint8_t dosGuard[];  // at offset 0
}

namespace quendix {

namespace {

using Registers = DosRegisters;

// A path as DOS takes it, NUL-terminated: the offset of a copy held in
// place, or 0 when it does not fit DOS's 128 bytes. Each call replaces the
// copy before.
QUENDIX_HELD_IN_PLACE char pathCopy[128];

std::uint16_t dosPath(std::string_view path) {
  if (path.empty() || path.size() >= sizeof pathCopy) return 0;
  std::memcpy(pathCopy, path.data(), path.size());
  pathCopy[path.size()] = '\0';
  return dosOffset(pathCopy);
}

// The canonical name of the last identify, and the current directory
// that 47h answers, likewise held in place. DOS documents 64 bytes for
// 47h, but DOSBox's copies the whole current directory, up to 79 bytes
// and its NUL: the buffer holds the longest answer any DOS gives.
QUENDIX_HELD_IN_PLACE char canonicalName[128];
QUENDIX_HELD_IN_PLACE char currentDirectory[80];

// The length of a name that DOS answered into the size bytes of buffer,
// up to its NUL; 0 when no NUL lies inside the buffer, which is no name
// but an answer longer than the buffer.
std::size_t answeredLength(const char* buffer, std::size_t size) {
  std::size_t length = 0;
  while (length < size && buffer[length] != '\0') ++length;
  return length < size ? length : 0;
}

DosVersion version{};

// The sharing mode of every open, in bits 4 to 6 of 3Dh's AL: from DOS 3
// on, deny write (20h), which DOS enforces where SHARE or a network
// redirector runs; DOS 2 knows only compatibility mode (0).
std::uint16_t sharingMode() { return version >= dosVersion(3, 0) ? 0x20 : 0; }

Reason reasonOf(const Registers& r) {
  return r.carry ? dosReason(r.ax, version) : Reason::kNone;
}

// The device information of a handle (4400h), 0 when DOS does not answer.
// Bit 7: a character device; then bit 0: the console's keyboard, bit 2:
// NUL.
constexpr std::uint16_t kCharacterDevice = 0x80;
constexpr std::uint16_t kConsoleInput = 0x01;
constexpr std::uint16_t kNulDevice = 0x04;

std::uint16_t deviceInformation(Handle handle) {
  const Registers r =
      callDos({.ax = 0x4400, .bx = static_cast<std::uint16_t>(handle)});
  return r.carry ? 0 : r.dx;
}

bool isCharacterDevice(Handle handle) {
  return (deviceInformation(handle) & kCharacterDevice) != 0;
}

void closeHandle(std::uint16_t handle) {
  callDos({.ax = 0x3E00, .bx = handle});
}

// A standard handle that the parent closed would be given to the first
// file opened, and console lines or a report would be written into it:
// each one that 4400h answers as no handle (error 6) gets NUL. An open
// lands on the lowest free handle; 46h puts it in place if it did not.
void fillClosedStandardHandles() {
  for (std::uint16_t handle = 0; handle <= 2; ++handle) {
    const Registers r = callDos({.ax = 0x4400, .bx = handle});
    if (!r.carry || r.ax != 6) continue;
    const Registers nul = callDos({.ax = 0x3D02, .dx = dosOffset("NUL")});
    if (nul.carry || nul.ax == handle) continue;
    callDos({.ax = 0x4600, .bx = nul.ax, .cx = handle});
    closeHandle(nul.ax);
  }
}

// Bit 0 of the attributes (4300h): read-only.
bool isReadOnlyFile(std::uint16_t name) {
  const Registers r = callDos({.ax = 0x4300, .dx = name});
  return !r.carry && (r.cx & 0x01) != 0;
}

// Whether the program has a handle free: a duplicate of standard input
// (45h), taken and closed at once, lands on one.
bool handleFree() {
  const Registers duplicate = callDos({.ax = 0x4500, .bx = kStandardInput});
  if (duplicate.carry) return false;
  closeHandle(duplicate.ax);
  return dosHandleUsable(duplicate.ax);
}

// What an open or a create answered: a usable handle on a disk file, or why
// not. A handle past the program's table is no handle; a device is no user
// file. Too many open files while a handle is free is a full directory.
OpenResult opened(const Registers& r) {
  if (r.carry) {
    return {-1, dosOpenReason(r.ax, version, r.ax == 4 && handleFree())};
  }
  if (!dosHandleUsable(r.ax)) {
    closeHandle(r.ax);
    return {-1, Reason::kTooManyOpenFiles};
  }
  if (isCharacterDevice(r.ax)) {
    closeHandle(r.ax);
    return {-1, Reason::kDevice};
  }
  return {r.ax, Reason::kNone};
}

// Reads a vector with 35h, which answers in ES:BX.
void readVector(std::uint8_t number, std::uint16_t vector[2]) {
  std::uint16_t ax = 0x3500 | number;
  std::uint16_t bx = 0;
  std::uint16_t segment = 0;
  asm volatile(
      "pushw %%es\n\t"
      "int $0x21\n\t"
      "movw %%es, %%cx\n\t"
      "popw %%es"
      : "+a"(ax), "=b"(bx), "=c"(segment)
      :
      : "memory");
  vector[0] = bx;
  vector[1] = segment;
}

// Sets a vector with 25h, from DS:DX: vector is offset, segment, as
// readVector answers.
void setVector(std::uint8_t number, const std::uint16_t vector[2]) {
  std::uint16_t ax = 0x2500 | number;
  asm volatile(
      "pushw %%ds\n\t"
      "movw %%cx, %%ds\n\t"
      "int $0x21\n\t"
      "popw %%ds"
      : "+a"(ax)
      : "d"(vector[0]), "c"(vector[1])
      : "memory");
}

std::uint16_t programSegment() {
  std::uint16_t segment;
  asm("movw %%cs, %0" : "=r"(segment));
  return segment;
}

// The INT 0 vector and the PSP's termination address back as they were:
// the hook that dosEnd runs once, whichever way the program ends after
// startProcess took them.
void giveBackVectors() {
  setVector(DOS_DIVIDE_FAULT_VECTOR, dosSavedDivideVector);
  dosSetPspWord(DOS_PSP_TERMINATE_ADDRESS, dosParentTerminate[0]);
  dosSetPspWord(DOS_PSP_TERMINATE_ADDRESS + 2, dosParentTerminate[1]);
}

// The guard: the program's first bytes, at offset 0 of its segment where
// a null pointer points, combine by exclusive or to the checksum unless
// something wrote over them.
bool guardIntact() {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < DOS_GUARD_SIZE; ++i) sum ^= dosGuard[i];
  return sum == DOS_GUARD_CHECKSUM;
}

// A tiny heap between the program's data and its stack: first fit, each
// block behind a header of its size and whether it is free, in whole
// units. The linker script sizes the heap by the same numbers.
struct BlockHeader {
  std::uint16_t size;
  std::uint16_t free;
};
static_assert(sizeof(BlockHeader) == DOS_HEAP_BLOCK_HEADER_SIZE);
static_assert(sizeof(BlockHeader) % DOS_HEAP_UNIT == 0);

char* heapTop = dosHeapStart;

void* allocateBlock(std::size_t size) {
  size = (size + DOS_HEAP_UNIT - 1) / DOS_HEAP_UNIT * DOS_HEAP_UNIT;
  for (char* at = dosHeapStart; at < heapTop;) {
    auto* header = reinterpret_cast<BlockHeader*>(at);
    if (header->free != 0 && header->size >= size) {
      header->free = 0;
      return header + 1;
    }
    at += sizeof(BlockHeader) + header->size;
  }
  // The room behind the last block may be smaller than a header.
  const auto room = static_cast<std::size_t>(dosHeapEnd - heapTop);
  if (room < sizeof(BlockHeader) || size > room - sizeof(BlockHeader)) {
    return nullptr;
  }
  auto* header = reinterpret_cast<BlockHeader*>(heapTop);
  header->size = static_cast<std::uint16_t>(size);
  header->free = 0;
  heapTop += sizeof(BlockHeader) + size;
  return header + 1;
}

void releaseBlock(void* block) {
  if (block == nullptr) return;
  static_cast<BlockHeader*>(block)[-1].free = 1;
}

// The canonical name of path built into canonicalName: the current drive
// (19h) unless the path names one, and that drive's current directory
// (47h). Its size, or 0 when DOS does not know the drive.
std::size_t builtCanonicalName(std::string_view path) {
  const auto current = static_cast<std::uint8_t>(callDos({.ax = 0x1900}).ax);
  const char drive = dosDriveOfPath(path, static_cast<char>('A' + current));
  // 47h numbers the drives from 1, for A.
  const auto number = static_cast<std::uint16_t>(drive - 'A' + 1);
  if (callDos({.ax = 0x4700, .dx = number, .si = dosOffset(currentDirectory)})
          .carry) {
    return 0;
  }
  // An empty answer is the root; one without its NUL is none.
  const std::size_t length =
      answeredLength(currentDirectory, sizeof currentDirectory);
  if (length == 0 && currentDirectory[0] != '\0') return 0;
  return dosCanonicalName(
      path, drive, std::string_view(currentDirectory, length), canonicalName);
}

// The case map routine that 38h points to from DOS 3 on (offset, segment;
// 0:0 for none), asked for once: its capitals of the bytes from 80h on
// count in a file's identity.
std::uint16_t caseMapRoutine[2];
bool caseMapAsked = false;
char countryInformation[64];  // 38h writes 34 bytes, its case map at 12h
constexpr std::size_t kCaseMapPlace = 0x12;

// The routine takes the byte in AL and answers its capital in AL, keeping
// every other register; a far call, since it lies in the DOS.
std::uint8_t caseMapCapital(std::uint8_t c) {
  std::uint16_t ax = c;
  asm volatile("lcallw *%1" : "+a"(ax) : "m"(caseMapRoutine) : "memory", "cc");
  return static_cast<std::uint8_t>(ax);
}

DosCaseMap caseMap() {
  if (!caseMapAsked) {
    caseMapAsked = true;
    if (version >= dosVersion(3, 0) &&
        !callDos({.ax = 0x3800, .dx = dosOffset(countryInformation)}).carry) {
      std::memcpy(caseMapRoutine, countryInformation + kCaseMapPlace,
                  sizeof caseMapRoutine);
    }
  }
  if (caseMapRoutine[0] == 0 && caseMapRoutine[1] == 0) return nullptr;
  return caseMapCapital;
}

// A character device that is neither the console nor NUL: a serial line
// after CTTY, say, which some DOSes read raw, with no echo and no end at a
// line.
bool isRawDevice(std::uint16_t information) {
  return (information & kCharacterDevice) != 0 &&
         (information & (kConsoleInput | kNulDevice)) == 0;
}

void echo(const char* bytes, std::uint16_t size) {
  callDos({.ax = 0x4000,
           .bx = static_cast<std::uint16_t>(kStandardOutput),
           .cx = size,
           .dx = dosOffset(bytes)});
}

// How the last line read from such a device ended: CR or LF, or 0 before
// the first line. A terminal sends one Enter as CR, CR LF, CR NUL (telnet)
// or LF CR: the byte that can follow the line's end at the start of the
// next line belongs to that end.
char deviceLineEnd = 0;
// The last line read did not fit and its end is still to come.
bool deviceLineOpen = false;

bool endsTheLastLine(char byte) {
  if (deviceLineEnd == '\r') return byte == '\n' || byte == '\0';
  if (deviceLineEnd == '\n') return byte == '\r';
  return false;
}

// Backspace, and DEL, which many terminals send for their Backspace key.
bool takesBack(char byte) { return byte == '\b' || byte == '\x7F'; }

// Reads a line from a raw device as the console hands over a typed one:
// a byte at a time, each echoed to standard output, Backspace or DEL
// taking back the byte before, up to CR or LF; then the text and CR LF,
// within size bytes. A line that does not fit fills all size bytes, as a
// typed line too long for the console's read does.
IoResult readDeviceLine(char* line, std::size_t size) {
  std::size_t count = 0;
  deviceLineOpen = false;
  while (count < size) {
    char byte = 0;
    const Registers r = callDos(
        {.ax = 0x3F00, .bx = kStandardInput, .cx = 1, .dx = dosOffset(&byte)});
    if (r.carry) return {0, dosReason(r.ax, version)};
    if (r.ax == 0) break;  // the end of the input
    const bool endOfTheLastLine = count == 0 && endsTheLastLine(byte);
    deviceLineEnd = 0;
    if (endOfTheLastLine) continue;
    if (byte == '\r' || byte == '\n') {
      echo("\r\n", 2);
      line[count++] = '\r';
      if (count < size) line[count++] = '\n';
      deviceLineEnd = byte;
      return {count, Reason::kNone};
    }
    if (takesBack(byte)) {
      if (count > 0) {
        --count;
        echo("\b \b", 3);
      }
      continue;
    }
    line[count++] = byte;
    echo(&byte, 1);
  }
  deviceLineOpen = count == size;
  return {count, Reason::kNone};
}

// The most of a line too long to take that is read and dropped: DOS's
// longest line. A device that sends bytes with no line end, as PRN read
// under some DOSes does, is left after that much.
constexpr int kMostDropped = 255;

// The rest of a line too long to take, read and dropped up to its end, so
// that the next program reading the device does not get it: the shell
// would run it as a command.
void dropRestOfDeviceLine() {
  if (!deviceLineOpen) return;
  deviceLineOpen = false;
  for (int dropped = 0; dropped < kMostDropped; ++dropped) {
    char byte = 0;
    const Registers r = callDos(
        {.ax = 0x3F00, .bx = kStandardInput, .cx = 1, .dx = dosOffset(&byte)});
    if (r.carry || r.ax == 0 || byte == '\r' || byte == '\n') return;
  }
}

class DosPlatform final : public Platform {
 public:
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): as the interface
  void startProcess(FaultHandler onDivideFault,
                    FaultHandler onInterrupt) override {
    // 30h answers the major number in AL, the minor in AH.
    const std::uint16_t ax = callDos({.ax = 0x3000}).ax;
    version = dosVersion(static_cast<std::uint8_t>(ax), ax >> 8);
    fillClosedStandardHandles();
    dosSetDivideFaultHook(onDivideFault);
    readVector(DOS_DIVIDE_FAULT_VECTOR, dosSavedDivideVector);
    dosParentTerminate[0] = dosPspWord(DOS_PSP_TERMINATE_ADDRESS);
    dosParentTerminate[1] = dosPspWord(DOS_PSP_TERMINATE_ADDRESS + 2);
    dosSetEndHook(giveBackVectors);
    const std::uint16_t segment = programSegment();
    dosSetPspWord(DOS_PSP_TERMINATE_ADDRESS, dosCodeOffset(&dosTerminateEntry));
    dosSetPspWord(DOS_PSP_TERMINATE_ADDRESS + 2, segment);
    const std::uint16_t handler[2] = {dosCodeOffset(&dosDivideFaultEntry),
                                      segment};
    setVector(DOS_DIVIDE_FAULT_VECTOR, handler);
    // Ctrl-C and Ctrl-Break: the run's own end. DOS puts the parent's
    // handler back from the PSP when the program ends, as it does INT 24h.
    dosSetInterruptHook(onInterrupt);
    const std::uint16_t interrupt[2] = {dosCodeOffset(&dosInterruptEntry),
                                        segment};
    setVector(DOS_INTERRUPT_VECTOR, interrupt);
    // From DOS 3 on, AH says whether the prompt offers Fail; DOS 2's AH
    // says nothing of it.
    if (version >= dosVersion(3, 0)) {
      readVector(DOS_CRITICAL_ERROR_VECTOR, dosSavedCriticalVector);
      const std::uint16_t critical[2] = {dosCodeOffset(&dosCriticalErrorEntry),
                                         segment};
      setVector(DOS_CRITICAL_ERROR_VECTOR, critical);
    }
  }

  bool takesWholeName(std::string_view path) override {
    return dosTakesWholeName(path);
  }

  bool exists(std::string_view path) override {
    const std::uint16_t name = dosPath(path);
    return name != 0 && !callDos({.ax = 0x4300, .dx = name}).carry;
  }

  // DOS ignores letter case.
  int findOtherCaseSpellings(std::string_view, std::string_view,
                             std::span<char>) override {
    return 0;
  }

  OpenResult openFile(std::string_view path, Access access) override {
    const std::uint16_t name = dosPath(path);
    if (name == 0) return {-1, Reason::kNotFound};
    // Not every DOS guards the read-only attribute (DOSBox and some network
    // redirectors do not): such a file is opened for reading only here,
    // so that its first write is refused on every DOS.
    if (access != Access::kReadOnly && isReadOnlyFile(name)) {
      return {-1, Reason::kAccessDenied};
    }
    // Access code 2, 0 or 1.
    std::uint16_t code = 2;
    if (access == Access::kReadOnly) code = 0;
    if (access == Access::kWriteOnly) code = 1;
    return opened(callDos(
        {.ax = static_cast<std::uint16_t>(0x3D00 | sharingMode() | code),
         .dx = name}));
  }

  // 3Ch would empty a file that exists; on DOS nothing else runs between
  // the attribute test and the create. 3Ch knows no sharing mode: from
  // DOS 3 on, the new file is opened again with 3Dh, to be held.
  OpenResult createFile(std::string_view path) override {
    if (exists(path)) return {-1, Reason::kAlreadyExists};
    const std::uint16_t name = dosPath(path);
    if (name == 0) return {-1, Reason::kNotFound};
    const Registers made = callDos({.ax = 0x3C00, .cx = 0, .dx = name});
    if (made.carry || sharingMode() == 0) return opened(made);
    closeHandle(made.ax);
    return opened(
        callDos({.ax = static_cast<std::uint16_t>(0x3D02 | sharingMode()),
                 .dx = name}));
  }

  // The open holds the file by its sharing mode.
  Reason hold(Handle, Access) override { return Reason::kNone; }

  // The date and time of the last write (5700h) and the size, which 42h
  // answers as the end's offset; the file pointer is put back.
  FileState fileState(Handle handle) override {
    const auto h = static_cast<std::uint16_t>(handle);
    const Registers stamp = callDos({.ax = 0x5700, .bx = h});
    const Registers at = callDos({.ax = 0x4201, .bx = h});
    if (stamp.carry || at.carry) return {};
    const Registers end = callDos({.ax = 0x4202, .bx = h});
    callDos({.ax = 0x4200, .bx = h, .cx = at.dx, .dx = at.ax});
    if (end.carry) return {};
    return {.known = true,
            .size = std::uint32_t{end.dx} << 16 | end.ax,
            .changed = std::uint32_t{stamp.dx} << 16 | stamp.cx};
  }

  // The canonical name that identify answers is the resolved name already.
  bool sameResolvedName(std::string_view, std::string_view) override {
    return false;
  }

  // DOS has no links, and the program is alone with its files.
  bool leadsTo(std::string_view, Handle) override { return true; }

  IoResult read(Handle handle, void* buffer, std::size_t size) override {
    if (handle == kStandardInput) [[unlikely]] {
      const std::uint16_t information = deviceInformation(handle);
      // NUL holds nothing, though some DOSes answer a read of it with as
      // many bytes as were asked.
      if ((information & (kCharacterDevice | kNulDevice)) ==
          (kCharacterDevice | kNulDevice)) {
        return {0, Reason::kNone};
      }
      if (isRawDevice(information)) {
        return readDeviceLine(static_cast<char*>(buffer), size);
      }
    }
    return recordRead(handle, buffer, size);
  }

  // 40h, as the record loop makes it (dos_record_io.h).
  IoResult write(Handle handle, const void* buffer, std::size_t size) override {
    return recordWrite(handle, buffer, size);
  }

  // 40h with CX 0 cuts the file where the pointer stands.
  Reason truncate(Handle handle, std::uint64_t size) override {
    const Reason moved = seek(handle, size);
    if (moved != Reason::kNone) return moved;
    return reasonOf(
        callDos({.ax = 0x4000, .bx = static_cast<std::uint16_t>(handle)}));
  }

  Reason seek(Handle handle, std::uint64_t offset) override {
    if (offset > 0xFFFFFFFFu) return Reason::kInvalid;
    return reasonOf(callDos({.ax = 0x4200,
                             .bx = static_cast<std::uint16_t>(handle),
                             .cx = static_cast<std::uint16_t>(offset >> 16),
                             .dx = static_cast<std::uint16_t>(offset)}));
  }

  // Commit file, from DOS 3.3 on. Before that a close commits, so a
  // duplicate of the handle (45h) is closed; where DOS has no handle to
  // spare for it, the close of the file itself commits it.
  Reason sync(Handle handle) override {
    const auto h = static_cast<std::uint16_t>(handle);
    if (version >= dosVersion(3, 30)) {
      return reasonOf(callDos({.ax = 0x6800, .bx = h}));
    }
    const Registers duplicate = callDos({.ax = 0x4500, .bx = h});
    if (duplicate.carry) return Reason::kNone;
    return reasonOf(callDos({.ax = 0x3E00, .bx = duplicate.ax}));
  }

  // The commit and the close write the directory entry too.
  Reason syncDirectory(std::string_view, Handle) override {
    return Reason::kNone;
  }

  Reason close(Handle handle) override {
    return reasonOf(
        callDos({.ax = 0x3E00, .bx = static_cast<std::uint16_t>(handle)}));
  }

  // The canonical name: the full path in capitals, the same however the
  // file was named. DOS answers it from 3.0 on (60h); before that, or
  // where 60h fails, it is built from the drive and its current directory.
  // Either is then folded as DOS's own name parsing takes a name (the 8.3
  // form of each part, the code page's letters as capitals): some DOSes'
  // 60h keeps a blank or a dot that their open drops.
  FileIdentity identify(Handle, std::string_view path) override {
    FileIdentity identity;
    const std::uint16_t name = dosPath(path);
    if (name == 0) return identity;
    const bool answered =
        version >= dosVersion(3, 0) &&
        !callDos({.ax = 0x6000, .si = name, .di = dosOffset(canonicalName)})
             .carry;
    const std::size_t size =
        answered ? answeredLength(canonicalName, sizeof canonicalName)
                 : builtCanonicalName(path);
    if (size == 0) return identity;
    identity.size =
        dosIdentityName(std::string_view(canonicalName, size), caseMap(),
                        std::span(reinterpret_cast<char*>(identity.bytes),
                                  sizeof identity.bytes));
    return identity;
  }

  // The canonical name is made from the name alone.
  FileIdentity identifyByName(std::string_view path) override {
    return identify(-1, path);
  }

  // A redirected handle shows its lines as they go: the standard handles'
  // identity is unknown on DOS, so no user file is found behind them.
  bool isDiskFile(Handle) override { return false; }

  // A character device, CON above all: bit 7 of the device information.
  bool isTerminal(Handle handle) override { return isCharacterDevice(handle); }

  // Flush the keyboard buffer, reading nothing (0Ch with AL 0); only when
  // standard input is the console's keyboard: some DOSes' 0Ch waits for
  // ever when input comes from elsewhere, NUL for one.
  // On a raw device, such as a serial line after CTTY, the rest of a line
  // too long to take is read and dropped instead.
  void discardTypedInput() override {
    constexpr std::uint16_t keyboard = kCharacterDevice | kConsoleInput;
    const std::uint16_t information = deviceInformation(kStandardInput);
    if ((information & keyboard) == keyboard) {
      callDos({.ax = 0x0C00});
    } else if (isRawDevice(information)) {
      dropRestOfDeviceLine();
    }
  }

  // The DOS screen shows code page 437, the code page of the names.
  TerminalCharset terminalCharset() override {
    return TerminalCharset::kDosCodePage;
  }

  char16_t dosCharacter(std::uint8_t index) override {
    return kCodePage437[index & 0x7F];
  }

  // /? asks a DOS program for help; DOS text lines end in CR LF. The
  // DOS zip has the manual beside the program; the FreeDOS package puts
  // it into %DOSDIR%\DOC\QUENDIX, the program into %DOSDIR%\BIN.
  CommandLineHabits commandLineHabits() override {
    return {.slashQuestionMarkAsksForHelp = true,
            .lineEnd = "\r\n",
            .manual =
                "The manual: QUENDIX.TXT, beside the program or in "
                "%DOSDIR%\\DOC\\QUENDIX."};
  }

  void* allocate(std::size_t size) override { return allocateBlock(size); }
  void release(void* block) override { releaseBlock(block); }

  // Date, time, date: a reading that straddles midnight takes the time
  // again, so that time and date are of one day.
  ClockReading readClock() override {
    Registers date = callDos({.ax = 0x2A00});
    Registers time = callDos({.ax = 0x2C00});
    const Registers again = callDos({.ax = 0x2A00});
    if (again.dx != date.dx || again.cx != date.cx) {
      date = again;
      time = callDos({.ax = 0x2C00});
    }
    ClockReading r;
    r.hour = time.cx >> 8;
    r.minute = time.cx & 0xFF;
    r.second = time.dx >> 8;
    r.hundredths = time.dx & 0xFF;
    r.year = date.cx;
    r.month = date.dx >> 8;
    r.day = date.dx & 0xFF;
    return r;
  }

  // The guard check, then the vectors back and 4Ch (dosEnd).
  [[noreturn]] void endProcess(int status) override {
    if (!guardIntact()) {
      dosStop(stop::kNullPointerAssignment, status == 0 ? 255 : status);
    }
    dosEnd(status);
  }
};

DosPlatform dosPlatform;

}  // namespace

Platform& nativePlatform() { return dosPlatform; }

Reason dosReadFailure(std::uint16_t error) { return dosReason(error, version); }

Reason dosWriteFailure(std::uint16_t error) {
  return dosWriteReason(error, version);
}

}  // namespace quendix
