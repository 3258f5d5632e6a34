#include "support/transcript.h"

#include "support/expected_record.h"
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
  return " " + kVersionLine + "," + kLineEnd +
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

std::string typicalTargetFile(std::uint16_t packed) {
  const std::string day = littleEndian16(packed);
  // JOHN SMITH, level 15: the name and 31 NULs fill the 41 bytes of
  // userName; the empty texts and zero bytes up to privilege 10 at 118;
  // 0 to 125; the day at 126 and 128; 0 to the end.
  const std::string john = "JOHN SMITH" + nuls(31) + nuls(77) + "\x0A" +
                           nuls(7) + day + day + nuls(22);
  // SYSOP, a negative level: a name of 5 leaves 32 NULs and 4 blanks;
  // privilege 255, and FFh FFh after it.
  const std::string sysop = "SYSOP" + nuls(32) + blanks(4) + nuls(77) +
                            "\xFF\xFF\xFF" + nuls(5) + day + day + nuls(22);
  return john + sysop;
}

}  // namespace quendix::testing
