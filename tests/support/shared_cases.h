// The end-to-end cases that every build of the program must pass alike:
// the native one, the Windows one under wine and the DOS one under DOSBox.
// Each platform's runner (end_to_end_test.cc, dos/dosbox_test.cc) takes
// this one table and runs every case as it runs its own: the files of the
// case in a directory of its own, the answers on standard input, then the
// check of what the run left behind.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "examples/sf_user_builder.h"

namespace quendix::testing {

// What one run left behind.
struct RunOutcome {
  std::filesystem::path dir;  // the case's directory
  int status = -1;
  std::string out, err;

  // The bytes of a file under dir ("SIMPLEX/USERLIST.BBS"); "" when there
  // is none.
  std::string file(const std::string& name) const;
  bool has(const std::string& name) const;
  // The date line of out, checked for its form; "" when there is none.
  std::string dateLine() const;
};

// What the platforms differ in where a shared case meets it.
struct Habits {
  std::string lineEnd;  // of the answers to --help and --version
  bool slashQuestionMarkAsksForHelp = false;
  // The Windows build, whose zip alone ships it, the manual beside it;
  // the DOS program's help names the FreeDOS package's place as well.
  bool windows = false;
};

struct SharedCase {
  std::string name;
  std::string input;  // the answers, each line ended by CR LF
  std::vector<std::string> arguments;
  std::function<void(const std::filesystem::path& dir)> prepare;
  std::function<void(const RunOutcome&)> check;
};

std::vector<SharedCase> sharedCases(const Habits& habits);

// A case is shown by its name.
inline void PrintTo(const SharedCase& c, std::ostream* os) { *os << c.name; }

// The answers of a run: both lines, ended by CR LF.
std::string answers(const std::string& source, const std::string& directory);

// The users, encoded, as the file at path; its directories made.
void writeUsers(const std::filesystem::path& path,
                const std::vector<examples::SfUser>& users);

// SUB\SFUSERS.DAT with the typical two users and an empty SIMPLEX
// directory.
void standardFiles(const std::filesystem::path& dir);

// The date line of a run's output, checked for its form; "" when there
// is none.
std::string dateLineOf(const std::string& output);

}  // namespace quendix::testing
