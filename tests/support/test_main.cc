// The unit tests' main. Underneath every test platform it installs one
// that aborts where the native platform would end the process: a test
// that slipped through to a real exit must fail, not end the run quietly.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace {

class AbortingPlatform : public quendix::PlatformWrapper {
 public:
  AbortingPlatform() : PlatformWrapper(quendix::nativePlatform()) {}
  [[noreturn]] void endProcess(int status) override {
    std::fprintf(stderr, "a test ended the process with status %d\n", status);
    std::abort();
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  AbortingPlatform guard;
  quendix::installPlatform(&guard);
  return RUN_ALL_TESTS();
}
