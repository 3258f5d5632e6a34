// The program's large buffers are held in static storage, not in a
// function's frame: the DOS build's stack is 2048 bytes
// (DOS_STACK_SIZE), and the build stops at a frame larger than
// DOS_FRAME_LIMIT (src/platform/dos/dos_layout.h). Each such buffer is
// declared with QUENDIX_HELD_IN_PLACE where it is used, and all of them are
// these:
//   app/record_loop.cc            the source and target records and the
//                                 progress line
//   app/console.cc                the console's state, with the name
//                                 tables, and a text made a line
//   app/options.cc                the answer of --help and --version
//   files/failure.cc              the failure report
//   files/held_files.cc           the open files, each with its identity,
//                                 and the identities being compared
//   files/held_output.cc          what is held back for a standard
//                                 handle that is a disk file
//   platform/dos/dos_platform.cc  the paths handed to DOS and its answers
// A large object is also made anew in place, never assigned from a
// temporary, which would take its size in the frame (console.cc's
// startConsole).
#pragma once

#define QUENDIX_HELD_IN_PLACE static
