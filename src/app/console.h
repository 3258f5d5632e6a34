// The console: a line writer whose line ends go out late (just before the
// next output, or at the end of the run), and the reader of the two
// answers. Standard input and output are used as byte streams.
#pragma once

#include <array>
#include <string_view>

#include "app/name_display.h"
#include "platform/platform.h"

namespace quendix {

// An answer as typed: 32 characters, blank-padded on the right.
using AnswerField = std::array<char, 32>;

inline std::string_view view(const AnswerField& field) {
  return {field.data(), field.size()};
}

// Decides once whether standard input and output share one terminal, and
// starts with no line end owed and no prompt open.
void startConsole();

void writeLine(std::string_view text);
// The same for a line made for it, which goes out from where it lies, with
// what comes before it put in the room in front of it: a line made anew,
// or one kept from line to line, which only that room changes.
void writeLine(Line&& line);
void writeLine(Line& line);
// The record loop writes each progress line itself, in one write with
// this lead, the line end owed before it: after a line that writeLine
// wrote, a line end is owed and no prompt is open, and each progress line
// leaves it so. A write that stored less than the lead and the line (r,
// its answer) goes to recordLineNotWrittenWhole, which stops the run where
// writeLine would.
inline constexpr std::string_view kRecordLineLead = "\r\n";
[[gnu::cold]] void recordLineNotWrittenWhole(IoResult r);
// Writes text and leaves the cursor behind it.
void writePrompt(std::string_view text);
// Reads one line into field; the end of input stops the run.
void readAnswer(AnswerField& field);
// Writes the line end still owed, if any. Called once, at the end of the run.
void finishConsole();

bool consoleOutputIsTerminal();
// How names from the records show on standard output.
const NameDisplay& nameDisplay();

}  // namespace quendix
