#include "app/run.h"

#include <cstdint>

#include "app/console.h"
#include "app/lines.h"
#include "app/record_loop.h"
#include "app/target_name.h"
#include "files/end_of_run.h"
#include "files/failure.h"
#include "files/held_files.h"
#include "files/held_output.h"
#include "files/open_record_file.h"
#include "files/record_file.h"
#include "platform/platform.h"
#include "records/convert.h"
#include "records/sf_user_record.h"
#include "records/simplex_user_record.h"

namespace quendix {

namespace {

// The end of every run: the files still open are closed, the console's
// last line end written, and what was held back for a standard output or
// error that is a file written out after it all.
void closeFilesAndConsole() {
  closeAllRecordFiles();
  finishConsole();
  releaseHeldOutputAtEnd();
}

// The banner and the two questions, to the empty line after the second
// answer.
void askForTheFiles(AnswerField& sfFilespec, AnswerField& directoryAnswer) {
  writeLine(text::kBanner);
  writeLine(text::kPurpose);
  writeLine(text::kBannerEnd);
  writeLine("");
  writeLine(text::kSourceExample);
  writePrompt(text::kSourcePrompt);
  readAnswer(sfFilespec);

  writeLine(text::kDoNotAppend);
  writeLine(text::kDirectoryExample);
  writePrompt(text::kDirectoryPrompt);
  readAnswer(directoryAnswer);
  writeLine("");
}

// A line's text and a name as typed, which a terminal shows tamed.
Line withName(std::string_view text, std::string_view name) {
  Line line;
  line.append(text).appendShown(name, consoleOutputIsTerminal());
  return line;
}

// The end when the source user file is not there: nothing is opened.
[[noreturn]] void endSourceNotFound(const AnswerField& sfFilespec) {
  writeLine(withName(text::kNotFound, view(sfFilespec)));
  writeLine(text::kRunAgain);
  // Nothing was converted: a script must not take this for success.
  endRun(1);
}

// The lines naming both files, and the date line.
void writeHeaderLines(const AnswerField& sfFilespec,
                      const Name& simplexPathspec, const ClockReading& base) {
  writeLine(withName(text::kProcessing, view(sfFilespec)));
  writeLine(withName(text::kCreating, targetNameAsShown(simplexPathspec)));
  writeLine(dateLine(base));
}

// Each file's probe buffer holds a whole record of that file.
static_assert(kProbeBufferSize >= SfUserRecord::kSize &&
              kProbeBufferSize >= SimplexUserRecord::kSize);

// The two user files of a run, held together so that they are named
// wherever they are used.
struct UserFiles {
  RecordFile source;
  RecordFile target;
};

}  // namespace

void startProgram() {
  platform().startProcess(reportDivideFault, endInterruptedRun);
  startConsole();
  registerEndStep(closeFilesAndConsole);
}

void runConversion() {
  AnswerField sfFilespec;
  AnswerField directoryAnswer;
  // Until both user files are open and known to be neither standard
  // output nor standard error, nothing goes into a file there.
  holdBackOutputToFiles();
  askForTheFiles(sfFilespec, directoryAnswer);

  // The one reading of the clock: time and date cannot come from two days.
  const ClockReading base = platform().readClock();

  if (!fileExists(view(sfFilespec))) endSourceNotFound(sfFilespec);

  const Name simplexPathspec = buildTargetPath(directoryAnswer);
  writeHeaderLines(sfFilespec, simplexPathspec, base);

  UserFiles files;
  nameTheTargetToCome(simplexPathspec);
  openSource(files.source, view(sfFilespec), SfUserRecord::kSize);
  openTarget(files.target, simplexPathspec, SimplexUserRecord::kSize,
             kTargetFileName);
  releaseHeldOutput();
  const BaseDate date{
      .day = base.day,
      .month = base.month,
      .yearSince1980 = static_cast<std::uint16_t>(base.year - 1980),
  };
  convertRecords(files.source, files.target, date);

  refuseChangedSinceOpen(files.source);
  // The target first: a DOS writes back every changed buffer of a drive at
  // any close there, and a write error of the last records would otherwise
  // land on the source's close.
  closeWrittenRecordFile(files.target);
  closeReadRecordFile(files.source);
  endRun(0);
}

}  // namespace quendix
