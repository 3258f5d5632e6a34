#include <gtest/gtest.h>

#include <string>

#include "app/target_name.h"
#include "files/end_of_run.h"
#include "files/failure.h"
#include "support/test_platform.h"

namespace quendix {
namespace {

using testing::runToExit;
using testing::TestPlatform;

std::string order;

TEST(EndOfRun, StepsRunMostRecentFirstAndAtMost32AreTaken) {
  TestPlatform os;
  order.clear();
  EndStep first = [] { order += "1"; };
  EndStep second = [] { order += "2"; };
  EndStep filler = [] { order += "."; };
  ASSERT_EQ(registerEndStep(first), first);
  ASSERT_EQ(registerEndStep(second), second);
  for (int i = 2; i < 32; ++i) ASSERT_EQ(registerEndStep(filler), filler);
  EXPECT_EQ(registerEndStep(first), nullptr);

  EXPECT_EQ(runToExit([] { endRun(7); }), 7);
  EXPECT_EQ(order, std::string(30, '.') + "21");
  // The list is used up: a second end runs nothing again.
  EXPECT_EQ(runToExit([] { endRun(0); }), 0);
  EXPECT_EQ(order.size(), 32u);
}

TEST(EndOfRun, DivideFaultStop) {
  TestPlatform os;
  EXPECT_EQ(runToExit(reportDivideFault), 255);
  EXPECT_EQ(os.errors, "\r\nrun-time error R6003\r\n- integer divide by 0\r\n");
}

AnswerField answer(const std::string& typed) {
  AnswerField field;
  field.fill(' ');
  std::copy(typed.begin(), typed.end(), field.begin());
  return field;
}

TEST(TargetName, TheWholeFileNameIsAlwaysAppended) {
  const std::string a19 = "C:\\BBS\\SIMPLEX\\DATA";               // 19
  const std::string a25 = "C:\\BBS\\SIMPLEX\\DATA\\USERS";        // 25
  const std::string a30 = "C:\\BBS\\SIMPLEX\\DATA\\USERS\\ALLX";  // 30, then 32
  const struct {
    std::string typed, name;
  } cases[] = {
      {"C:\\SIMPLEX", "C:\\SIMPLEX\\USERLIST.BBS         "},
      {"", "USERLIST.BBS                    "},
      {"   ", "USERLIST.BBS                    "},
      {"C:\\SIMPLEX\\", "C:\\SIMPLEX\\\\USERLIST.BBS        "},
      {"C:", "C:\\USERLIST.BBS                 "},
      {"  X Y  ", "  X Y\\USERLIST.BBS              "},
      {"A\t", "A\t\\USERLIST.BBS                 "},
      {std::string("ABC\0DEF", 7), "ABC\\USERLIST.BBS                "},
      {std::string("\0", 1), "USERLIST.BBS                    "},
      {a19, a19 + "\\USERLIST.BBS"},
      {a25, a25 + "\\USERLIST.BBS"},
      {a30 + "YZ", a30 + "YZ\\USERLIST.BBS"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(buildTargetName(answer(c.typed)).view(), c.name)
        << ::testing::PrintToString(c.typed);
  }
}

}  // namespace
}  // namespace quendix
