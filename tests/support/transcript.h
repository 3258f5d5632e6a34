// The typical run, spelled out once for the tests that run the whole
// program, in-process (run_test.cc) and as the built program
// (end_to_end_test.cc): its source file of two users, every byte that it
// writes to standard output, and the target file that it writes; and
// what any run that converts a whole source file writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "examples/sf_user_builder.h"
#include "quendix_version.h"

namespace quendix::testing {

// What --version shows, without its line end, and the banner's first line
// holds: the version that the build takes from CMakeLists.txt.
inline const std::string kVersionLine = "QUENDIX version " QUENDIX_VERSION;

// The users of the typical source file, in record order: JOHN SMITH shows
// privilege 10, SYSOP (a negative level) privilege 255.
extern const examples::SfUser kJohnSmith;
extern const examples::SfUser kSysop;

// The typical source file: JOHN SMITH, then SYSOP.
std::string typicalSourceFile();

// The output from the first banner line to the second prompt. A terminal's
// echo of the answers is no part of it. Where standard input and output
// are not one terminal, nothing completes a prompt's line, and a blank
// follows each prompt: the line after the first one goes on after it, and
// the empty line after the second answer is that blank alone.
std::string dialogue(bool sharedTerminal);

struct TypicalRun {
  bool sharedTerminal = false;
  // Standard output is a terminal, where a name's NUL bytes show as
  // blanks.
  bool outputIsTerminal = false;
  std::string sourceName;  // as typed, without the blanks that pad it
  std::string targetName;  // the directory as typed and \USERLIST.BBS
  std::string dateLine;    // as the run's clock makes it
};

// Everything that a run writes to standard output, to the line end that
// the end of the run writes, when it writes targetFile: a progress line
// for each of its records.
std::string runTranscript(const TypicalRun& run, std::string_view targetFile);

// The same for the typical run.
std::string typicalTranscript(const TypicalRun& run);

// The target file that the typical run writes, byte by byte, on the day
// packed (21 December 1991 unless told).
std::string typicalTargetFile(std::uint16_t packed = 0x1795);

}  // namespace quendix::testing
