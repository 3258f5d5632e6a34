#include "support/shared_cases.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <stdexcept>

#include "support/expected_record.h"
#include "support/filler.h"
#include "support/report.h"
#include "support/temp_dir.h"
#include "support/transcript.h"

namespace quendix::testing {

namespace fs = std::filesystem;

namespace {

const std::string kEnd = "\r\n";
const std::string kSource = "SUB\\SFUSERS.DAT";
const std::string kTarget = "SIMPLEX\\USERLIST.BBS";
const std::string kTargetFile = "SIMPLEX/USERLIST.BBS";
const std::string kSourceFile = "SUB/SFUSERS.DAT";

// The output when the input ends at the first prompt: the prompt, no
// blank after it, and the line end that the end of the run writes.
std::string firstPromptEnded() {
  const std::string dialogue = testing::dialogue(false);
  return dialogue.substr(0, dialogue.find("filespec: ") + 10) + kEnd;
}

// The same at the second prompt.
std::string secondPromptEnded() {
  const std::string dialogue = testing::dialogue(false);
  return dialogue.substr(0, dialogue.size() - 1) + kEnd;
}

// A failure report after the lines naming both files: standard output
// ends with the date line and its owed line end.
void expectReportAfterDateLine(const RunOutcome& r, const std::string& errors) {
  EXPECT_EQ(r.err, errors);
  EXPECT_EQ(r.status, 1);
  const std::string date = r.dateLine();
  EXPECT_FALSE(date.empty()) << r.out;
  EXPECT_TRUE(r.out.ends_with(date + kEnd)) << r.out;
}

// The typical run's output, files and status, on the day it shows.
void expectTypicalRun(const RunOutcome& r) {
  const std::string date = r.dateLine();
  ASSERT_FALSE(date.empty()) << r.out;
  EXPECT_EQ(r.out, typicalTranscript({.sourceName = kSource,
                                      .targetName = kTarget,
                                      .dateLine = date}));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.file(kTargetFile), typicalTargetFile(packedDayOf(date)));
  EXPECT_EQ(r.file(kSourceFile), typicalSourceFile());
}

// The source is SIMPLEX's user file itself, named again as the target.
void sourceIsTarget(const fs::path& dir) {
  standardFiles(dir);
  writeFile((dir / "SUB/USERLIST.BBS").string(), typicalSourceFile());
}

// A board of made-up users of every privilege, flag and length of name,
// in an order that puts each kind after each other kind.
constexpr int kBoardUsers = 800;

void board(const fs::path& dir) {
  fs::create_directories(dir / "SUB");
  fs::create_directories(dir / "SIMPLEX");
  const std::string make = std::string("'") + QUENDIX_MAKE_SFUSERS + "' '" +
                           (dir / kSourceFile).string() + "' " +
                           std::to_string(kBoardUsers) + " 28";
  if (std::system(make.c_str()) != 0) {
    throw std::runtime_error("failed: " + make);
  }
}

// Every record and every progress line as built from the layouts alone,
// on the day the run shows.
void expectBoardConverted(const RunOutcome& r) {
  const std::string source = r.file(kSourceFile);
  ASSERT_EQ(source.size(), kBoardUsers * 315u);
  const std::string date = r.dateLine();
  ASSERT_FALSE(date.empty()) << r.err;
  const std::string expected = expectedTargetFile(source, packedDayOf(date));
  const std::string target = r.file(kTargetFile);
  ASSERT_EQ(target.size(), expected.size());
  for (std::size_t at = 0; at < expected.size(); at += 152) {
    ASSERT_EQ(target.substr(at, 152), expected.substr(at, 152))
        << "record " << at / 152 + 1;
  }
  EXPECT_EQ(r.out, runTranscript({.sourceName = kSource,
                                  .targetName = kTarget,
                                  .dateLine = date},
                                 expected));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

}  // namespace

std::string RunOutcome::file(const std::string& name) const {
  return has(name) ? readFile((dir / name).string()) : "";
}

bool RunOutcome::has(const std::string& name) const {
  return fs::exists(dir / name);
}

std::string RunOutcome::dateLine() const { return dateLineOf(out); }

std::string dateLineOf(const std::string& output) {
  const std::size_t at = output.find("Base date: ");
  if (at == std::string::npos) return "";
  const std::string line = output.substr(at, 39);
  static const std::regex form(
      "Base date: [ 1][0-9]-[ 1-3][0-9]-[0-9]{4}  Base Time: [ 12][0-9]:"
      "[ 1-5][0-9]");
  EXPECT_TRUE(std::regex_match(line, form)) << line;
  return line;
}

std::string answers(const std::string& source, const std::string& directory) {
  return source + kEnd + directory + kEnd;
}

void writeUsers(const fs::path& path,
                const std::vector<examples::SfUser>& users) {
  fs::create_directories(path.parent_path());
  std::string bytes;
  for (const examples::SfUser& user : users) {
    bytes += examples::encodeSfUser(user);
  }
  writeFile(path.string(), bytes);
}

void standardFiles(const fs::path& dir) {
  writeUsers(dir / kSourceFile, {kJohnSmith, kSysop});
  fs::create_directories(dir / "SIMPLEX");
}

std::vector<SharedCase> sharedCases(const Habits& habits) {
  const std::string typical = answers(kSource, "SIMPLEX");
  std::vector<SharedCase> all;

  all.push_back({"TypicalRun", typical, {}, standardFiles, expectTypicalRun});
  all.push_back(
      {"AWholeBoardOfUsers", typical, {}, board, expectBoardConverted});

  all.push_back({"NotFoundRun",
                 answers("SUB\\SFUSER.DAT", "SIMPLEX"),
                 {},
                 standardFiles,
                 [](const RunOutcome& r) {
                   EXPECT_EQ(r.out, dialogue(false) + kEnd +
                                        " I couldn't find: SUB\\SFUSER.DAT" +
                                        blanks(18) + kEnd +
                                        " Run me again and get it right "
                                        "this time!" +
                                        kEnd);
                   EXPECT_EQ(r.err, "");
                   EXPECT_EQ(r.status, 1);  // nothing converted
                   EXPECT_FALSE(r.has(kTargetFile));
                 }});

  // A source answer with a blank, a tab or another control byte before
  // its end names no file here; some DOSes' open would stop at that byte
  // and open SUB\SFUSERS.DAT, which is there.
  const struct {
    std::string name, answer;
  } cutAnswers[] = {
      {"ABlankAndMore", "SUB\\SFUSERS.DAT OLD"},
      {"ATabAndMore", "SUB\\SFUSERS.DAT\tOLD"},
      {"ATabAtTheEnd", "SUB\\SFUSERS.DAT\t"},
      {"CtrlA", "SUB\\SFUSERS.DAT\x01"},
      {"Del", "SUB\\SFUSERS.DAT\x7F"},
      {"CtrlZAndMore",
       "SUB\\SFUSERS.DAT\x1A"
       "OLD"},
      {"ABlankBeforeABackslash", "SUB \\SFUSERS.DAT"},
  };
  for (const auto& cut : cutAnswers) {
    const std::string answer = cut.answer;
    all.push_back(
        {"NotFoundWhereTheSourceAnswerHolds" + cut.name,
         answers(answer, "SIMPLEX"),
         {},
         standardFiles,
         [answer](const RunOutcome& r) {
           EXPECT_EQ(r.out,
                     dialogue(false) + kEnd + " I couldn't find: " + answer +
                         blanks(32 - answer.size()) + kEnd +
                         " Run me again and get it right this time!" + kEnd);
           EXPECT_EQ(r.err, "");
           EXPECT_EQ(r.status, 1);
           EXPECT_EQ(r.file(kSourceFile), typicalSourceFile());
           EXPECT_FALSE(r.has(kTargetFile));
         }});
  }

  all.push_back({"MissingDirectory",
                 answers(kSource, "NOWHERE"),
                 {},
                 standardFiles,
                 [](const RunOutcome& r) {
                   expectReportAfterDateLine(
                       r, report(6416, "OPEN", "NOWHERE\\USERLIST.BBS"));
                   EXPECT_FALSE(r.has("NOWHERE"));
                 }});

  // Device names are no user files, in any letter case, with or without
  // an extension: refused by the name the device has.
  const struct {
    std::string name, answer;
  } devices[] = {{"NulAsSource", "NUL"},
                 {"NulDatAsSource", "NUL.DAT"},
                 {"LowerCaseNulDatAsSource", "nul.dat"},
                 {"ConXAsSource", "Con.X"}};
  for (const auto& device : devices) {
    const std::string named = device.answer.substr(0, 3);
    all.push_back({device.name,
                   answers(device.answer, "SIMPLEX"),
                   {},
                   standardFiles,
                   [named](const RunOutcome& r) {
                     expectReportAfterDateLine(r, report(6202, "OPEN", named));
                     EXPECT_FALSE(r.has(kTargetFile));
                   }});
  }

  // The end of input at either prompt, and a Ctrl-Z line at the second:
  // no blank after the prompt, the line end the end of the run writes.
  const struct {
    std::string name, input, output;
  } ends[] = {
      {"EndOfInputAtTheFirstPrompt", "", firstPromptEnded()},
      {"EndOfInputAtTheSecondPrompt", kSource + kEnd, secondPromptEnded()},
      {"CtrlZAtTheSecondPrompt", kSource + kEnd + "\x1A" + kEnd,
       secondPromptEnded()},
  };
  for (const auto& end : ends) {
    const std::string output = end.output;
    all.push_back(
        {end.name, end.input, {}, standardFiles, [output](const RunOutcome& r) {
           EXPECT_EQ(r.out, output);
           EXPECT_EQ(r.err, report(6501, "READ", "CON"));
           EXPECT_EQ(r.status, 1);
           EXPECT_EQ(r.file(kSourceFile), typicalSourceFile());
           EXPECT_FALSE(r.has(kTargetFile));
         }});
  }

  // The target named as the source, in other letters or through ".":
  // writing it would destroy the source.
  const struct {
    std::string name, directory;
  } spellings[] = {{"TheTargetIsTheSourceInOtherLetters", "sub"},
                   {"TheTargetIsTheSourceThroughADot", "SUB\\."}};
  for (const auto& spelling : spellings) {
    const std::string target = spelling.directory + "\\USERLIST.BBS";
    all.push_back({spelling.name,
                   answers("SUB\\USERLIST.BBS", spelling.directory),
                   {},
                   sourceIsTarget,
                   [target](const RunOutcome& r) {
                     expectReportAfterDateLine(r, report(6413, "OPEN", target));
                     EXPECT_EQ(r.file("SUB/USERLIST.BBS"), typicalSourceFile());
                   }});
  }

  // After its 32nd character an answer may hold blanks, and nothing else:
  // cut to 32, it would name another file.
  all.push_back({"AnAnswerPastColumn32IsRefused",
                 answers(kSource + blanks(17) + "IGNORED?", "SIMPLEX"),
                 {},
                 standardFiles,
                 [](const RunOutcome& r) {
                   EXPECT_EQ(r.err, report(6407, "READ", "CON"));
                   EXPECT_EQ(r.status, 1);
                   EXPECT_EQ(r.out.find("Processing"), std::string::npos);
                   EXPECT_FALSE(r.has(kTargetFile));
                 }});
  all.push_back({"BlanksPastColumn32AreFill",
                 answers(kSource + blanks(40), "SIMPLEX" + blanks(40)),
                 {},
                 standardFiles,
                 expectTypicalRun});

  // --help and --version answer and end, in the platform's line ends: with
  // the answers of a whole run waiting on standard input, no dialogue
  // starts and no file is made.
  const std::string end = habits.lineEnd;
  all.push_back({"VersionAsked",
                 typical,
                 {"--version"},
                 standardFiles,
                 [end](const RunOutcome& r) {
                   EXPECT_EQ(r.out, kVersionLine + end);
                   EXPECT_EQ(r.err, "");
                   EXPECT_EQ(r.status, 0);
                   EXPECT_FALSE(r.has(kTargetFile));
                 }});
  const std::string manual =
      !habits.slashQuestionMarkAsksForHelp ? "The manual: man quendix."
      : habits.windows ? "The manual: QUENDIX.TXT, beside the program."
                       : "The manual: QUENDIX.TXT, beside the program or in "
                         "%DOSDIR%\\DOC\\QUENDIX.";
  const auto helped = [end, manual](const RunOutcome& r) {
    EXPECT_TRUE(r.out.starts_with("Usage: quendix" + end)) << r.out;
    EXPECT_TRUE(r.out.ends_with(end + manual + end)) << r.out;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.has(kTargetFile));
  };
  all.push_back({"HelpAsked", typical, {"--help"}, standardFiles, helped});
  all.push_back({"HelpAskedAfterAnotherArgument",
                 typical,
                 {"SFUSERS.DAT", "--help"},
                 standardFiles,
                 helped});
  if (habits.slashQuestionMarkAsksForHelp) {
    all.push_back({"SlashQuestionMarkAsksForHelp",
                   typical,
                   {"/?"},
                   standardFiles,
                   helped});
  }

  // Any other argument is ignored: the run is the one without arguments.
  std::vector<std::string> others = {kSource, "SIMPLEX", "-h", "--HELP",
                                     "-V",    "/HELP",   "-?"};
  if (!habits.slashQuestionMarkAsksForHelp) others.push_back("/?");
  all.push_back({"OtherArgumentsAreIgnored", typical, others, standardFiles,
                 expectTypicalRun});
  return all;
}

}  // namespace quendix::testing
