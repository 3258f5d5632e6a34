// Reading, writing and closing fixed-length records. Record n of a file
// of L-byte records occupies bytes (n-1)*L to n*L-1.

#include "files/record_file.h"

#include "files/failure.h"
#include "files/held_files.h"

namespace quendix {

namespace {

void releaseProbeBuffer(RecordFile& file) {
  if (file.probeBuffer != nullptr) platform().release(file.probeBuffer);
  file.probeBuffer = nullptr;
}

Reason detach(RecordFile& file) {
  Reason closed = platform().close(file.handle);
  file.handle = -1;
  leaveOpenFile(file);
  releaseProbeBuffer(file);
  return closed;
}

// A read of nothing in the record at offset: the end of the file only
// where the file's size at its open puts it. Before that, it is the answer
// of a DOS to the reads of a sector that it could not read (fewer bytes,
// then none, with no error), or the file shrank since its open.
[[gnu::noinline, gnu::cold]] void refuseEndBeforeSizeAtOpen(
    const RecordFile& file, std::uint64_t offset) {
  const FileState& state = stateAtOpen(file);
  if (state.known && offset + file.recordLength <= state.size) {
    reportFailure(failure::kReadFailed, Operation::kRead, file.path);
  }
}

// Reads the record at offset into into, straight from the platform, for
// the record moves once per record and a copy would cost as much as the
// rest of its way; false when the file ends before the whole record. What
// a part record leaves in into is never used.
bool readWholeRecord(RecordFile& file, std::uint64_t offset,
                     std::uint8_t* into) {
  standForReading(file, offset);
  const IoResult r = platform().read(file.handle, into, file.recordLength);
  if (r.count == file.recordLength && r.reason == Reason::kNone) {
    file.position += r.count;
    return true;
  }
  return readRestOfRecord(file, into, r);
}

}  // namespace

void standForReading(RecordFile& file, std::uint64_t offset) {
  if (file.position == offset) return;
  if (platform().seek(file.handle, offset) != Reason::kNone) {
    reportFailure(failure::kReadFailed, Operation::kRead, file.path);
  }
  file.position = offset;
}

void standForWriting(RecordFile& file, std::uint64_t offset) {
  if (file.position == offset) return;
  const Reason moved = platform().seek(file.handle, offset);
  if (moved != Reason::kNone) {
    reportFailure(writeFailureNumber({0, moved}), Operation::kWrite, file.path);
  }
  file.position = offset;
}

bool readRestOfRecord(RecordFile& file, std::uint8_t* into, IoResult first) {
  const std::size_t length = file.recordLength;
  // A short read is not the end of the file; only a read of nothing is.
  std::size_t got = 0;
  for (IoResult r = first;;
       r = platform().read(file.handle, into + got, length - got)) {
    if (r.reason != Reason::kNone) {
      reportFailure(failure::kReadFailed, Operation::kRead, file.path);
    }
    if (r.count == 0) {
      // The record began where the reads stood less what they took.
      refuseEndBeforeSizeAtOpen(file, file.position - got);
      return false;
    }
    got += r.count;
    file.position += r.count;
    if (got >= length) return got == length;
  }
}

namespace {

// A write of the record at offset that stopped after count bytes of it:
// what it took of the record is cut off again, so that the file ends at
// its last whole record, though never shorter than it was at its open (a
// longer file loses nothing of what it held). Where the cut fails, the
// write's failure is still what the run reports.
void cutPartRecord(const RecordFile& file, std::uint64_t offset,
                   std::size_t count) {
  const FileState& state = stateAtOpen(file);
  if (count == 0 || !state.known) return;
  const std::uint64_t keep = offset > state.size ? offset : state.size;
  if (offset + count > keep) platform().truncate(file.handle, keep);
}

}  // namespace

void refuseShortRecordWrite(const RecordFile& file, IoResult r) {
  // The record's write started where the file stands.
  cutPartRecord(file, file.position, r.count);
  reportFailure(writeFailureNumber(r), Operation::kWrite, file.path);
}

RecordFile::~RecordFile() {
  if (handle != -1) {
    detach(*this);
  } else {
    releaseProbeBuffer(*this);
  }
}

ReadResult readRecord(RecordFile& file, std::int32_t recordNumber,
                      std::span<std::uint8_t> buffer) {
  const std::uint64_t offset =
      static_cast<std::uint64_t>(recordNumber - 1) * file.recordLength;
  return readWholeRecord(file, offset, buffer.data())
             ? ReadResult::kRecordRead
             : ReadResult::kNoFurtherRecord;
}

void refuseRecordBeyondNumbering(RecordFile& file) {
  const std::uint64_t offset =
      static_cast<std::uint64_t>(kLastRecordNumber) * file.recordLength;
  if (readWholeRecord(file, offset, file.probeBuffer)) {
    reportFailure(failure::kReadFailed, Operation::kRead, file.path);
  }
}

void writeRecord(RecordFile& file, std::int32_t recordNumber,
                 std::span<const std::uint8_t> buffer) {
  const std::size_t length = file.recordLength;
  standForWriting(file, static_cast<std::uint64_t>(recordNumber - 1) * length);
  const IoResult r = platform().write(file.handle, buffer.data(), length);
  if (r.count != length) refuseShortRecordWrite(file, r);
  file.position += length;
}

void closeReadRecordFile(RecordFile& file) {
  if (detach(file) != Reason::kNone) {
    reportFailure(failure::kReadFailed, Operation::kRead, file.path);
  }
}

void closeWrittenRecordFile(RecordFile& file) {
  Platform& os = platform();
  // A target opened for reading only has had nothing written through it,
  // and Windows refuses to flush such a handle.
  Reason stored =
      file.access == Access::kReadOnly ? Reason::kNone : os.sync(file.handle);
  if (stored == Reason::kNone && file.created) {
    stored = os.syncDirectory(file.path, file.handle);
  }
  if (stored != Reason::kNone) {
    reportFailure(storeFailureNumber(stored), Operation::kWrite, file.path);
  }
  // Removed, or another file put in its place by another program: the
  // records are on the disk, but not where the board will look.
  if (!os.leadsTo(openedAs(file), file.handle)) {
    reportFailure(failure::kWriteFailed, Operation::kWrite, file.path);
  }
  const Reason closed = detach(file);
  if (closed != Reason::kNone) {
    reportFailure(storeFailureNumber(closed), Operation::kWrite, file.path);
  }
}

}  // namespace quendix
