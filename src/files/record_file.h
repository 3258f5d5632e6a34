// Fixed-length record files addressed by record number: the source user
// file (315-byte records, only read) and the target user file (152-byte
// records). Record n occupies bytes (n-1)*L to n*L-1. Every failure ends
// the run through reportFailure; callers only ever see whether a file
// exists and whether a further whole record is there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "files/file_names.h"
#include "platform/memory_asked.h"
#include "platform/platform.h"

namespace quendix {

// kNoFurtherRecord only where the file, as large as it was at its open,
// holds no whole record there: a read that ends sooner (a DOS may answer
// a sector that it could not read so, with no error) is a failed read,
// which stops the run, as does a file that has shrunk since.
enum class ReadResult { kRecordRead, kNoFurtherRecord };

// Every record moves straight between the platform and the caller's
// buffer, in one platform read or write: it moves once per record, and a
// copy on the way would cost about as much as the rest of the way. A part
// record at the end of the file is read into the buffer but answered as
// no further record, so its bytes never reach the conversion.
//
// Each open file also holds a probe buffer of its own, for the reads that
// look at the file rather than take a record from it, which no caller's
// buffer takes: the look past the last record number, which reads a whole
// record, and the comparison of two files by their bytes, a block at a
// time (same_file.h). It is taken from the platform when the file is
// opened, as one of the blocks memory_asked.h names; it is all the memory
// a run takes, so running short of memory stops a run at an open (F6700)
// and never between two records. It must hold the longest record that a
// file is opened for.
inline constexpr std::size_t kProbeBufferSize = QUENDIX_BLOCK_SIZE;

struct RecordFile {
  Name path;
  Handle handle = -1;
  std::uint16_t recordLength = 0;
  Access access = Access::kReadWrite;
  std::uint64_t position = 0;  // where the handle stands
  std::uint8_t* probeBuffer = nullptr;
  bool created = false;  // the open made the file

  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();
};

ReadResult readRecord(RecordFile& file, std::int32_t recordNumber,
                      std::span<std::uint8_t> buffer);

void writeRecord(RecordFile& file, std::int32_t recordNumber,
                 std::span<const std::uint8_t> buffer);

// The record loop's own way through both files (app/record_loop.cc):
// record after record from where each stands, with these for what is rare.
//
// Moves the file's handle to offset where it stands elsewhere; a failure
// stops the run as a failed read, or a failed write.
void standForReading(RecordFile& file, std::uint64_t offset);
void standForWriting(RecordFile& file, std::uint64_t offset);
// After a read that did not take a whole record at once (first, its
// answer), from where the file stood, which file.position says: reads on
// until the record is whole, and says whether it is; a read of nothing
// before that is the end of the file, where the size at the open puts it
// (ReadResult), and a failure stops the run. The file then stands past
// what was read.
[[gnu::cold]] bool readRestOfRecord(RecordFile& file, std::uint8_t* into,
                                    IoResult first);
// Stops the run after a write of a record that stored fewer bytes than
// the record has (r, its answer).
[[noreturn, gnu::cold]] void refuseShortRecordWrite(const RecordFile& file,
                                                    IoResult r);

// Closes and keeps the source at the end of a run that read it to its
// end. A close that the platform refuses is a failed read: a DOS writes
// back every changed buffer of the drive at a close, and the disk error
// it meets there is known at no other time.
void closeReadRecordFile(RecordFile& file);

// The last record number there is; record numbers are 32-bit.
inline constexpr std::int32_t kLastRecordNumber = INT32_MAX;

// Stops the run when the file holds a whole record after record
// kLastRecordNumber: no record number can name it.
void refuseRecordBeyondNumbering(RecordFile& file);

// Closes the target at the end of a run that wrote it. Its records are
// forced to the disk first, and with them the directory entry of a file
// the open created: a file system may take every write and lose the data
// later, so success is only what the disk holds. A failure of that, or of
// the close, is reported as a failed write; so is a name that no longer
// leads to the file written.
void closeWrittenRecordFile(RecordFile& file);

}  // namespace quendix
