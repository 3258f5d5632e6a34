#include "app/run.h"

#include <cstdint>

#include "app/console.h"
#include "app/lines.h"
#include "app/target_name.h"
#include "files/end_of_run.h"
#include "files/failure.h"
#include "files/record_file.h"
#include "platform/platform.h"
#include "records/convert.h"
#include "records/sf_user_record.h"
#include "records/simplex_user_record.h"

namespace quendix {

namespace {

void closeFilesAndConsole() {
  closeAllRecordFiles();
  finishConsole();
}

}  // namespace

void startProgram() {
  platform().startProcess(reportDivideFault);
  startConsole();
  registerEndStep(closeFilesAndConsole);
}

void runConversion() {
  writeLine(text::kBanner);
  writeLine(text::kPurpose);
  writeLine(text::kBannerEnd);
  writeLine("");
  writeLine(text::kSourceExample);
  writePrompt(text::kSourcePrompt);
  AnswerField sfFilespec;
  readAnswer(sfFilespec);

  writeLine(text::kDoNotAppend);
  writeLine(text::kDirectoryExample);
  writePrompt(text::kDirectoryPrompt);
  AnswerField directoryAnswer;
  readAnswer(directoryAnswer);
  writeLine("");

  // The one reading of the clock: time and date cannot come from two days.
  const ClockReading base = platform().readClock();

  if (!fileExists(view(sfFilespec))) {
    writeLine(Line()
                  .append(text::kNotFound)
                  .appendShown(view(sfFilespec), consoleOutputIsTerminal())
                  .view());
    writeLine(text::kRunAgain);
    // Nothing was converted: a script must not take this for success.
    endRun(1);
  }

  const Name simplexPathspec = buildTargetName(directoryAnswer);
  writeLine(Line()
                .append(text::kProcessing)
                .appendShown(view(sfFilespec), consoleOutputIsTerminal())
                .view());
  writeLine(Line()
                .append(text::kCreating)
                .appendShown(simplexPathspec, consoleOutputIsTerminal())
                .view());
  writeLine(dateLine(base).view());

  RecordFile source;
  RecordFile target;
  openRecordFile(source, view(sfFilespec), SfUserRecord::kSize);
  openRecordFile(target, simplexPathspec, SimplexUserRecord::kSize,
                 kTargetFileName);

  const BaseDate date{
      .day = base.day,
      .month = base.month,
      .yearSince1980 = static_cast<std::uint16_t>(base.year - 1980),
  };
  // The two records are held in static storage: the 2048-byte stack of the
  // DOS build cannot spare their 467 bytes. Every read and every conversion
  // fills them whole.
  static SfUserRecord sourceRecord;
  static SimplexUserRecord targetRecord;
  for (std::int32_t recordNumber = 1;
       readRecord(source, recordNumber, sourceRecord.bytes()) ==
       ReadResult::kRecordRead;
       ++recordNumber) {
    convertUserRecord(sourceRecord, date, targetRecord);
    writeRecord(target, recordNumber, targetRecord.bytes());
    writeLine(progressLine(recordNumber, targetRecord, nameDisplay()));
    if (recordNumber == kLastRecordNumber) {
      refuseRecordBeyondNumbering(source);
      break;
    }
  }

  closeRecordFile(source);
  closeWrittenRecordFile(target);
  endRun(0);
}

}  // namespace quendix
