#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace quendix
