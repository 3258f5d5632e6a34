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

TEST(EndOfRun, TheRoutineSetRunsOnce) {
  TestPlatform os;
  order.clear();
  registerEndStep([] { order += "1"; });
  EXPECT_EQ(runToExit([] { endRun(7); }), 7);
  EXPECT_EQ(order, "1");
  // It is used up: a second end runs nothing again.
  EXPECT_EQ(runToExit([] { endRun(0); }), 0);
  EXPECT_EQ(order, "1");
  // One that ends the run itself does not run again.
  registerEndStep([] {
    order += "3";
    endRun(1);
  });
  EXPECT_EQ(runToExit([] { endRun(0); }), 1);
  EXPECT_EQ(order, "13");
}

// A second routine while one is set would drop the first, and with it the
// files' close and the console's last line: the program stops at once.
TEST(EndOfRunDeathTest, ASecondRoutineWhileOneIsSetStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        registerEndStep([] {});
        registerEndStep([] {});
      },
      "");
}

// Ctrl-C or Ctrl-Break ends a run with 130 through its end, with no
// report; once the end is under way it is ignored, and the end goes on.
TEST(EndOfRun, AnInterruptEndsTheRunUnlessItIsEnding) {
  TestPlatform os;
  order.clear();
  registerEndStep([] { order += "1"; });
  EXPECT_EQ(runToExit(endInterruptedRun), kInterruptedStatus);
  EXPECT_EQ(kInterruptedStatus, 130);
  EXPECT_EQ(order, "1");
  EXPECT_EQ(os.errors, "");
  registerEndStep([] {
    endInterruptedRun();
    order += "2";
  });
  EXPECT_EQ(runToExit([] { endRun(1); }), 1);
  EXPECT_EQ(order, "12");
}

TEST(EndOfRun, DivideFaultStop) {
  TestPlatform os;
  EXPECT_EQ(runToExit(reportDivideFault), 255);
  EXPECT_EQ(os.errors, "\r\nrun-time error R6003\r\n- integer divide by 0\r\n");
}

}  // namespace
}  // namespace quendix
