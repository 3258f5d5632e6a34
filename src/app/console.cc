#include "app/console.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "files/failure.h"
#include "platform/platform.h"

namespace quendix {

namespace {

constexpr std::string_view kConsoleName = "CON";
constexpr std::size_t kInputBlock = 132;
constexpr std::size_t kLongestText = 80;
constexpr char kEndOfFileMark = 0x1A;

struct ConsoleState {
  bool lineEndOwed = false;
  bool promptOpen = false;
  bool shared = false;  // input and output are one terminal
  bool inputIsTerminal = false;
  bool outputIsTerminal = false;

  // Bytes read but not yet taken: they belong to the next answer.
  char input[kInputBlock] = {};
  std::size_t inputStart = 0;
  std::size_t inputEnd = 0;
  // The last line ended in CR; an LF right after it is part of that end.
  bool afterCarriageReturn = false;
};

ConsoleState console;

// A line's own text: nothing stored on a full medium, or a refusal for
// lack of access, stops the run. Any other failure goes unreported.
void writeText(std::string_view text) {
  if (text.empty()) return;
  IoResult r = platform().write(kStandardOutput, text.data(), text.size());
  if (r.reason == Reason::kAccessDenied) {
    reportFailure(failure::kWriteDenied, Operation::kWrite, kConsoleName);
  }
  if (r.reason == Reason::kNoSpace && r.count == 0) {
    reportFailure(failure::kDiskFull, Operation::kWrite, kConsoleName);
  }
}

// A failed line end never stops the run.
void writeOwedLineEnd() {
  if (!console.lineEndOwed) return;
  platform().write(kStandardOutput, "\r\n", 2);
  console.lineEndOwed = false;
}

// Takes the next byte of standard input; false at the end of input.
bool nextInputByte(char& byte) {
  if (console.inputStart == console.inputEnd) {
    IoResult r = platform().read(kStandardInput, console.input, kInputBlock);
    if (r.reason != Reason::kNone) {
      reportFailure(failure::kReadFailed, Operation::kRead, kConsoleName);
    }
    if (r.count == 0) return false;
    // A terminal hands over one line per read: a full block that does not
    // end the line is a typed line too long to take.
    const char last = console.input[r.count - 1];
    if (console.inputIsTerminal && r.count == kInputBlock && last != '\n' &&
        last != '\r') {
      reportFailure(failure::kTypedLineTooLong, Operation::kRead,
                    kConsoleName);
    }
    console.inputStart = 0;
    console.inputEnd = r.count;
  }
  byte = console.input[console.inputStart++];
  return true;
}

}  // namespace

void startConsole() {
  console = ConsoleState{};
  Platform& os = platform();
  console.inputIsTerminal = os.isTerminal(kStandardInput);
  console.outputIsTerminal = os.isTerminal(kStandardOutput);
  console.shared = console.inputIsTerminal && console.outputIsTerminal;
}

void writeLine(std::string_view text) {
  if (console.promptOpen) {
    // Nothing has completed the prompt's line: the text follows it there.
    char line[1 + kLongestText];
    line[0] = ' ';
    const std::size_t size = text.size() < kLongestText ? text.size()
                                                        : kLongestText;
    std::memcpy(line + 1, text.data(), size);
    console.promptOpen = false;
    writeText({line, 1 + size});
  } else {
    writeOwedLineEnd();
    writeText(text);
  }
  console.lineEndOwed = true;
}

void writePrompt(std::string_view text) {
  writeOwedLineEnd();
  writeText(text);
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
    if (length < field.size()) field[length++] = byte;
  }
  if ((!anyByte && !lineEnded) || (anyByte && last == kEndOfFileMark)) {
    reportFailure(failure::kEndOfFile, Operation::kRead, kConsoleName);
  }

  if (console.shared) console.lineEndOwed = false;
}

void finishConsole() { writeOwedLineEnd(); }

bool lineEndOwed() { return console.lineEndOwed; }
bool promptOpen() { return console.promptOpen; }
bool consoleOutputIsTerminal() { return console.outputIsTerminal; }

}  // namespace quendix
