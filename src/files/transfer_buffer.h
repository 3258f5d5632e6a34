// The memory that the record files take, as plain numbers, so that the
// DOS build's linker script can size its heap from them
// (src/platform/dos/dos_layout.h): preprocessor definitions only.
#pragma once

// Each open record file owns a transfer buffer of this many bytes, which
// holds either record (315 or 152 bytes) and takes the probe past the last
// record number (record_file.h).
#define QUENDIX_TRANSFER_BUFFER_SIZE 1024

// The run holds at most this many record files open at once, each with
// its buffer: the source and the target.
#define QUENDIX_RECORD_FILES_AT_ONCE 2
