/*
 * Composes the files and the console text that a run is expected to produce. The two users are
 * encoded into the source file, from which expectedTargetFile derives the target; runTranscript
 * then puts the file names, the date and the progress lines after the dialogue.
 */
#include "support/transcript.h"

#include "support/expected_record.h"

namespace quendix::testing {

namespace {

const std::string kLineEnd = "\r\n";

// A name as the lines that name the files show it: 32 characters.
std::string field(std::string name) {
  // resize pads a short name and also cuts a longer one to 32 characters.
  name.resize(32, ' ');
  return name;
}

}  // namespace

const examples::SfUser kJohnSmith{"JOHN SMITH", "", "", "", 15};
const examples::SfUser kSysop{"SYSOP", "", "", "", -5};

std::string typicalSourceFile() {
  return examples::encodeSfUser(kJohnSmith) + examples::encodeSfUser(kSysop);
}

std::string dialogue(bool sharedTerminal) {
  const std::string afterPrompt = sharedTerminal ? "" : " ";
  return " " + kVersionLine + "," + kLineEnd +
         " Convert SpitFire user file to SIMPLEX 1.03" + kLineEnd + " " +
         kLineEnd + kLineEnd +
         " I expect something as:  C:\\SF\\SFUSERS.DAT {ENTER}." + kLineEnd +
         " Enter complete SF User filespec: " + afterPrompt +
         " Do NOT append \\USERLIST.BBS, I will do this for you." + kLineEnd +
         " I expect something as:  C:\\SIMPLEX {ENTER}." + kLineEnd +
         " Enter SIMPLEX User PATHspec: " + afterPrompt;
}

std::string runTranscript(const TypicalRun& run, std::string_view targetFile) {
  std::string out = dialogue(run.sharedTerminal) + kLineEnd +
                    " Processing   SF:  " + field(run.sourceName) + kLineEnd +
                    " Creating SIMPLEX: " + field(run.targetName) + kLineEnd +
                    run.dateLine;
  std::int32_t number = 1;
  // Records are 152 bytes: a target of 304 bytes gives lines for offsets 0 and 152, numbered 1 and
  // 2. A shorter rest at the end gets no line.
  for (std::size_t at = 0; at + 152 <= targetFile.size(); at += 152) {
    out += kLineEnd + expectedProgressLine(number++, targetFile.substr(at, 152),
                                           run.outputIsTerminal);
  }
  // Progress lines begin with their line end, so the last line is still open here.
  return out + kLineEnd;
}

std::string typicalTranscript(const TypicalRun& run) {
  return runTranscript(run, typicalTargetFile());
}

std::string typicalTargetFile(std::uint16_t packed) {
  return expectedTargetFile(typicalSourceFile(), packed);
}

}  // namespace quendix::testing
