// The memory that the program asks of the platform, as plain numbers, so
// that the DOS platform can make room for it where it lays out its one
// segment (dos/dos_layout.h, which its linker script reads too):
// preprocessor definitions only. allocate() must give this many blocks of
// this size at once.
#pragma once

// The program's only blocks are the record files' probe buffers
// (files/record_file.h), one for each record file open: each as long as
// the longest record and no longer, which the DOS program's memory cannot
// spare.
#define QUENDIX_BLOCK_SIZE 315
#define QUENDIX_BLOCKS_AT_ONCE 2
