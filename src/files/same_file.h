// Whether two open record files are one file where neither the names nor
// the platform's identity can tell: a directory mounted twice, one folder
// under two drive letters.
#pragma once

#include "files/record_file.h"

namespace quendix {

// Whether the files hold the same bytes, and some: compared a block at a
// time from the start, in their transfer buffers, up to the first
// difference or the end of either; of two sizes, one ends first. A SIMPLEX
// file and a SpitFire file never do (their first records differ), so a
// real target costs one read of each. A file open for writing only, or one
// whose read fails, is not compared. The handles are left where the
// comparison stopped, as each file's position says.
bool holdSameBytes(RecordFile& a, RecordFile& b);

}  // namespace quendix
