// The record loop of a run.
#pragma once

#include "files/record_file.h"
#include "records/convert.h"

namespace quendix {

// Converts source record n into target record n, from record 1 until the
// source holds no further whole record, with a progress line for each.
// After a console line (writeLine): its line end is owed before the first
// progress line.
void convertRecords(RecordFile& source, RecordFile& target, BaseDate date);

}  // namespace quendix
