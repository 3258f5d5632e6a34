// The layout of a DOS program of this project, a .COM in one 64 KB
// segment, and the places in it that DOS fixes: the one home of each
// number, taken alike by the C++ files, the start-up (crt0.S), the linker
// script (com.ld.in, which the build runs through the C preprocessor) and
// the build's guard (cmake/dos_layout.cmake reads the guard's lines).
// Preprocessor definitions only, of plain numbers, so that each of them
// can read this.
#pragma once

#include "platform/memory_asked.h"

// The PSP, the 256 bytes in front of the program: the segment where the
// memory DOS gave the program ends, the address DOS goes to once the
// program has ended, the segment of the program's copy of the
// environment, the command tail (a count byte, then the bytes).
#define DOS_PSP_MEMORY_END 0x02
#define DOS_PSP_TERMINATE_ADDRESS 0x0A
#define DOS_PSP_ENVIRONMENT 0x2C
#define DOS_PSP_COMMAND_TAIL 0x80
// A DOS memory block's header, the paragraph in front of it: 'M' or 'Z',
// then (at 3) the block's size in paragraphs.
#define DOS_BLOCK_HEADER_SIZE_PLACE 0x03

// Where DOS loads a .COM, right behind its PSP.
#define DOS_PROGRAM_START 0x100

// The interrupt vectors that the program replaces, and where each lies in
// the vector table at 0:0, four bytes (offset, segment) each: INT 0, the
// processor's divide fault, and INT 22h, the terminate address that DOS
// copies into a PSP.
#define DOS_DIVIDE_FAULT_VECTOR 0x00
#define DOS_TERMINATE_VECTOR 0x22
#define DOS_VECTOR_ADDRESS(number) ((number)*4)

// INT 23h, Ctrl-C and Ctrl-Break, which the program replaces; DOS puts
// back the parent's, which it keeps in the PSP, when the program ends.
#define DOS_INTERRUPT_VECTOR 0x23

// INT 24h, DOS's critical-error handler, which the program replaces from
// DOS 3.0 on; DOS puts back the parent's, which it keeps in the PSP, when
// the program ends. DOS calls it with what it allows in AH (bit 3: Fail)
// and takes its answer in AL.
#define DOS_CRITICAL_ERROR_VECTOR 0x24
#define DOS_CRITICAL_FAIL_ALLOWED 0x08
#define DOS_CRITICAL_ABORT 2
#define DOS_CRITICAL_FAIL 3

// The guard: the program's first bytes, the start-up's short jump over
// the text included, which nothing writes; they combine by exclusive or
// to the checksum, which the build checks on the finished program and the
// end of a run checks again. cmake/dos_guard.cmake makes the text and the
// byte that balances it.
#define DOS_GUARD_SIZE 66
#define DOS_GUARD_CHECKSUM 0x55

// The stack, and its reserve: the lowest bytes, which a checked frame may
// not reach (the stack check stops the program with R6000 instead), so
// that the end of a run after that stop has room. QUENDIXS.COM, a build
// for the tests, keeps twice that in reserve: each path the tests take is
// then seen to leave the reserve to spare.
#define DOS_STACK_SIZE 2048
#define DOS_STACK_RESERVE 256
#define DOS_SPARE_STACK_RESERVE (2 * DOS_STACK_RESERVE)
// The functions of the record path carry no check of their own
// (platform/record_path.h): every check keeps this much above the reserve
// as well, room for the deepest chain of them below a checked frame, so
// that none of them reaches the reserve unchecked.
#define DOS_RECORD_PATH_STACK 256
// The most stack that one function's own frame may take: a buffer larger
// than that belongs in static storage, and a copy of a large object (a
// temporary of its assignment) is made in place instead. The build stops
// at a frame that passes it (cmake/dos_check_stack.cmake).
#define DOS_FRAME_LIMIT 512
// The divide-fault handler's own stack, for a fault that comes while
// another stack is in use.
#define DOS_FAULT_STACK_SIZE 512

// The heap: room for the blocks that the program asks for at once
// (memory_asked.h), each behind a header (its size and whether it is free, two
// 16-bit words) and rounded up to a whole number of 4-byte units, as
// dos_platform.cc allocates them.
#define DOS_HEAP_BLOCK_HEADER_SIZE 4
#define DOS_HEAP_UNIT 4
#define DOS_HEAP_BLOCK_SIZE(size) \
  (DOS_HEAP_BLOCK_HEADER_SIZE +   \
   ((size) + DOS_HEAP_UNIT - 1) / DOS_HEAP_UNIT * DOS_HEAP_UNIT)
#define DOS_HEAP_SIZE \
  (QUENDIX_BLOCKS_AT_ONCE * DOS_HEAP_BLOCK_SIZE(QUENDIX_BLOCK_SIZE))

// Where the program's memory, its stacks included, must end at the
// latest: within its one segment, a paragraph short of the end.
#define DOS_SEGMENT_TOP 0xFFF0
// The most memory the program keeps, its PSP included, in KB: what the
// manual, README.TXT and the FreeDOS package's texts promise ("at most 40
// KB", configured into them from here). The linker script holds the
// program to it.
#define DOS_MEMORY_PROMISED_KB 40
