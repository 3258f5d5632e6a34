// The functions that every record passes through, from the record loop to
// the operating system's read and write: QUENDIX_RECORD_PATH before each.
// The DOS build checks every other function's frame against its small
// stack on entry; these carry no check of their own, and their frames,
// which the DOS build adds up for every chain of them, are covered by the
// margin that each check keeps above the stack's reserve
// (src/platform/dos/dos_layout.h). Elsewhere the attribute does nothing.
#pragma once

#define QUENDIX_RECORD_PATH [[gnu::no_instrument_function]]
