// The record loop: every record of a run passes through here, from the
// source's read to the target's write and the progress line.

#include "app/record_loop.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/console.h"
#include "app/lines.h"
#include "app/name_display.h"
#include "files/record_file.h"
#include "platform/held_in_place.h"
#include "platform/platform.h"
#include "platform/record_io.h"
#include "platform/record_path.h"
#include "records/convert.h"
#include "records/sf_user_record.h"
#include "records/simplex_user_record.h"

namespace quendix {

// Each record takes three calls of the platform, made here
// (platform/record_io.h): the read of
// the source record, the write of the target record and the write of the
// progress line with the line end before it. Each file stands where the
// last record's call left it, its position kept here; each call's count is
// checked against the record's whole length, and what is rare (a handle
// that stands elsewhere at the first record, a read that takes less, the
// end of the file, a failure) is left to the functions that handle it.
QUENDIX_RECORD_PATH void convertRecords(RecordFile& source, RecordFile& target,
                                        BaseDate date) {
  constexpr std::size_t kSourceSize = SfUserRecord::kSize;
  constexpr std::size_t kTargetSize = SimplexUserRecord::kSize;
  // Every read and every conversion fills the records whole. The progress
  // line is kept from record to record, from record 1.
  QUENDIX_HELD_IN_PLACE SfUserRecord sourceRecord;
  QUENDIX_HELD_IN_PLACE SimplexUserRecord targetRecord;
  QUENDIX_HELD_IN_PLACE ProgressLine progress(1);
  progress.restart(1);
  const NameDisplay& display = nameDisplay();
  const PackedDate packedDate{packDate(date)};
  std::uint8_t* const sourceBytes = sourceRecord.bytes().data();
  const std::uint8_t* const targetBytes = targetRecord.bytes().data();
  const Handle in = source.handle;
  const Handle out = target.handle;
  std::uint64_t sourceAt = 0;
  std::uint64_t targetAt = 0;

  standForReading(source, 0);
  for (std::int32_t recordNumber = 1;; ++recordNumber) {
    IoResult r = recordRead(in, sourceBytes, kSourceSize);
    if (r.count != kSourceSize || r.reason != Reason::kNone) [[unlikely]] {
      source.position = sourceAt;
      if (!readRestOfRecord(source, sourceBytes, r)) break;
    }
    sourceAt += kSourceSize;

    convertUserRecord(sourceRecord, packedDate, targetRecord);
    if (recordNumber == 1) [[unlikely]]
      standForWriting(target, 0);
    r = recordWrite(out, targetBytes, kTargetSize);
    if (r.count != kTargetSize) [[unlikely]] {
      target.position = targetAt;
      refuseShortRecordWrite(target, r);
    }
    targetAt += kTargetSize;

    const std::string_view line =
        progress.show(targetRecord, display, nameCharacters(sourceRecord))
            .withLead(kRecordLineLead);
    r = recordWrite(kStandardOutput, line.data(), line.size());
    if (r.count != line.size() || r.reason != Reason::kNone) [[unlikely]] {
      recordLineNotWrittenWhole(r);
    }

    if (recordNumber == kLastRecordNumber) [[unlikely]] {
      source.position = sourceAt;
      target.position = targetAt;
      refuseRecordBeyondNumbering(source);
      return;
    }
    progress.advance();
  }
  source.position = sourceAt;
  target.position = targetAt;
}

}  // namespace quendix
