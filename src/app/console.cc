#include "app/console.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include "app/lines.h"
#include "files/failure.h"
#include "files/fixed_text.h"
#include "files/held_output.h"
#include "platform/held_in_place.h"
#include "platform/platform.h"

namespace quendix {

namespace {

// Literals as string_view: a freestanding build would count their
// characters at run time.
using std::string_view_literals::operator""sv;

// One block holds the longest line taken from a terminal with its line
// end: 130 characters and CR LF (or 131 and LF). A full block that does not
// end in LF is a longer line (nextInputByte).
constexpr std::size_t kInputBlock = 132;
constexpr char kEndOfFileMark = 0x1A;

struct ConsoleState {
  bool lineEndOwed = false;
  bool promptOpen = false;
  bool shared = false;  // input and output are one terminal
  bool inputIsTerminal = false;
  bool outputIsTerminal = false;
  NameDisplay names;

  // Bytes read but not yet taken: they belong to the next answer.
  char input[kInputBlock] = {};
  std::size_t inputStart = 0;
  std::size_t inputEnd = 0;
  // The last line ended in CR; an LF right after it is part of that end.
  bool afterCarriageReturn = false;
};

QUENDIX_HELD_IN_PLACE ConsoleState console;

// What a text follows: the line end still owed, if any, or, on a prompt's
// line that nothing has completed, a blank.
enum class Lead { kOwedLineEnd, kBlank };

// What a write of a lead and a text that stored less than both means, of
// the text's first byte at textStart: only the text's fate counts. Nothing
// of it stored on a full medium, or a refusal for lack of access, stops
// the run; a failed line end, or a text stored in part, goes unreported.
void checkTextWrite(const IoResult& r, std::size_t textStart) {
  if (r.reason == Reason::kAccessDenied) {
    reportFailure(failure::kWriteDenied, Operation::kWrite, kConsoleName);
  }
  if (r.reason == Reason::kNoSpace && r.count <= textStart) {
    reportFailure(failure::kDiskFull, Operation::kWrite, kConsoleName);
  }
}

// One write: the lead, then the text, from the line itself.
void writeOut(Lead lead, Line& line) {
  std::string_view before;
  std::size_t textStart = 0;
  if (lead == Lead::kOwedLineEnd && console.lineEndOwed) {
    before = "\r\n"sv;
    textStart = before.size();
    console.lineEndOwed = false;
  }
  if (lead == Lead::kBlank) before = " "sv;  // a part of the text
  const std::string_view out = line.withLead(before);
  if (out.empty()) return;

  IoResult r = writeStandard(kStandardOutput, out);
  if (out.size() == textStart) return;
  checkTextWrite(r, textStart);
}

// A text that is not a Line yet, as one. What does not fit is cut.
Line& asLine(std::string_view text) {
  QUENDIX_HELD_IN_PLACE Line line;
  line.clear();
  line.append(text);
  return line;
}

// Takes the next byte of standard input; false at the end of input.
bool nextInputByte(char& byte) {
  if (console.inputStart == console.inputEnd) {
    IoResult r = platform().read(kStandardInput, console.input, kInputBlock);
    if (r.reason != Reason::kNone) {
      reportFailure(failure::kReadFailed, Operation::kRead, kConsoleName);
    }
    if (r.count == 0) return false;
    // A terminal hands over one line per read: a full block whose last
    // byte is not LF is a typed line too long to take. What is left of it
    // is thrown away, or the shell would run it as a command.
    if (console.inputIsTerminal && r.count == kInputBlock &&
        console.input[r.count - 1] != '\n') {
      platform().discardTypedInput();
      reportFailure(failure::kAnswerTooLong, Operation::kRead, kConsoleName);
    }
    console.inputStart = 0;
    console.inputEnd = r.count;
  }
  byte = console.input[console.inputStart++];
  return true;
}

void writeLineOut(Line& line) {
  // After an open prompt nothing has completed the prompt's line: the text
  // follows it there, after a blank.
  const Lead lead = console.promptOpen ? Lead::kBlank : Lead::kOwedLineEnd;
  console.promptOpen = false;
  writeOut(lead, line);
  console.lineEndOwed = true;
}

}  // namespace

void startConsole() {
  // Made anew in place: an assignment would first make the whole state,
  // the name tables with it, as a temporary on the stack.
  new (&console) ConsoleState{};
  Platform& os = platform();
  console.inputIsTerminal = os.isTerminal(kStandardInput);
  console.outputIsTerminal = os.isTerminal(kStandardOutput);
  console.shared = console.inputIsTerminal && console.outputIsTerminal;
  if (console.outputIsTerminal) console.names.showOnTerminal(os);
}

void writeLine(std::string_view text) { writeLineOut(asLine(text)); }

void writeLine(Line&& line) { writeLineOut(line); }

void writeLine(Line& line) { writeLineOut(line); }

void recordLineNotWrittenWhole(IoResult r) {
  checkTextWrite(r, kRecordLineLead.size());
}

void writePrompt(std::string_view text) {
  writeOut(Lead::kOwedLineEnd, asLine(text));
  console.lineEndOwed = true;
  console.promptOpen = true;
}

void readAnswer(AnswerField& field) {
  // On a shared terminal the operator's Enter completes the prompt's line.
  if (console.shared) console.promptOpen = false;

  field.fill(' ');
  std::size_t length = 0;
  bool anyByte = false;
  bool lineEnded = false;
  bool tooLong = false;  // a byte other than a blank after the field's end
  char last = 0;
  char byte;
  while (nextInputByte(byte)) {
    if (console.afterCarriageReturn) {
      console.afterCarriageReturn = false;
      if (byte == '\n') continue;
    }
    if (byte == '\r' || byte == '\n') {
      console.afterCarriageReturn = byte == '\r';
      lineEnded = true;
      break;
    }
    anyByte = true;
    last = byte;
    if (length < field.size()) {
      field[length++] = byte;
    } else if (byte != ' ') {
      tooLong = true;
    }
  }
  if ((!anyByte && !lineEnded) || (anyByte && last == kEndOfFileMark)) {
    reportFailure(failure::kEndOfFile, Operation::kRead, kConsoleName);
  }
  // An answer cut to the field could name another file or directory than
  // the one meant: a longer one is refused, and on a terminal nothing of
  // it stays behind for the shell.
  if (tooLong) {
    if (console.inputIsTerminal) platform().discardTypedInput();
    reportFailure(failure::kAnswerTooLong, Operation::kRead, kConsoleName);
  }

  if (console.shared) console.lineEndOwed = false;
}

void finishConsole() { writeOut(Lead::kOwedLineEnd, asLine("")); }

bool consoleOutputIsTerminal() { return console.outputIsTerminal; }
const NameDisplay& nameDisplay() { return console.names; }

}  // namespace quendix
