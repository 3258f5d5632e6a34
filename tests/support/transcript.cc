#include "support/transcript.h"

#include <algorithm>

#include "support/filler.h"

namespace quendix::testing {

namespace {

const std::string kLineEnd = "\r\n";

// A name as the lines that name the files show it: 32 characters.
std::string field(std::string name) {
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
  return " QUENDIX version 1.00," + kLineEnd +
         " Convert SpitFire user file to SIMPLEX 1.03" + kLineEnd + " " +
         kLineEnd + kLineEnd +
         " I expect something as:  C:\\SF\\SFUSERS.DAT {ENTER}." + kLineEnd +
         " Enter complete SF User filespec: " + afterPrompt +
         " Do NOT append \\USERLIST.BBS, I will do this for you." + kLineEnd +
         " I expect something as:  C:\\SIMPLEX {ENTER}." + kLineEnd +
         " Enter SIMPLEX User PATHspec: " + afterPrompt;
}

std::string typicalTranscript(const TypicalRun& run) {
  const auto nulsOrBlanks = [&](std::size_t count) {
    return run.outputIsTerminal ? blanks(count) : nuls(count);
  };
  return dialogue(run.sharedTerminal) + kLineEnd +
         " Processing   SF:  " + field(run.sourceName) + kLineEnd +
         " Creating SIMPLEX: " + field(run.targetName) + kLineEnd +
         run.dateLine + kLineEnd +
         // The record number, a blank, the 41 bytes of the name field (the
         // name, NULs but 32 at the most, then blanks) and the privilege.
         blanks(10) + "1 JOHN SMITH" + nulsOrBlanks(31) + blanks(9) + "10" +
         kLineEnd + blanks(10) + "2 SYSOP" + nulsOrBlanks(32) + blanks(4) +
         blanks(8) + "255" + kLineEnd;
}

std::string convertedFile(const std::string& source, BaseDate date) {
  std::string converted;
  for (std::size_t at = 0; at + SfUserRecord::kSize <= source.size();
       at += SfUserRecord::kSize) {
    SfUserRecord record;
    std::copy_n(source.begin() + static_cast<long>(at), SfUserRecord::kSize,
                record.bytes().begin());
    const SimplexUserRecord target = convertUserRecord(record, date);
    converted.append(target.bytes().begin(), target.bytes().end());
  }
  return converted;
}

}  // namespace quendix::testing
