// The record loop: every record of a run passes through here, from the
// source's read to the target's write and the progress line.

#include "app/record_loop.h"

#include <cstdint>

#include "app/console.h"
#include "app/lines.h"
#include "app/name_display.h"
#include "records/convert.h"
#include "records/sf_user_record.h"
#include "records/simplex_user_record.h"

namespace quendix {

void convertRecords(RecordFile& source, RecordFile& target, BaseDate date) {
  // The two records are held in static storage: the small stack of the
  // DOS build cannot spare their 467 bytes. Every read and every conversion
  // fills them whole.
  static SfUserRecord sourceRecord;
  static SimplexUserRecord targetRecord;
  // The progress line too, kept from record to record, from record 1.
  static ProgressLine progress(1);
  progress = ProgressLine(1);
  const NameDisplay& display = nameDisplay();
  for (std::int32_t recordNumber = 1;
       readRecord(source, recordNumber, sourceRecord.bytes()) ==
       ReadResult::kRecordRead;
       ++recordNumber, progress.advance()) {
    convertUserRecord(sourceRecord, date, targetRecord);
    writeRecord(target, recordNumber, targetRecord.bytes());
    writeLine(
        progress.show(targetRecord, display, nameCharacters(sourceRecord)));
    if (recordNumber == kLastRecordNumber) {
      refuseRecordBeyondNumbering(source);
      break;
    }
  }
}

}  // namespace quendix
