// The target file's name, built from the directory that the operator
// answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/target_name.h"

namespace quendix {
namespace {

// The blanks stand for the unused rest of the field. typed must fit into the field, since
// std::copy does not check its size.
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
    const Name path = buildTargetPath(answer(c.typed));
    // The line pads the name with blanks; the path opened has none.
    EXPECT_EQ(targetNameAsShown(path).view(), c.name)
        << ::testing::PrintToString(c.typed);
    EXPECT_EQ(path.view(), c.name.substr(0, c.name.find_last_not_of(' ') + 1))
        << ::testing::PrintToString(c.typed);
  }
}

}  // namespace
}  // namespace quendix
