#include "files/end_of_run.h"

#include <cstddef>
#include <cstdlib>

#include "platform/platform.h"

namespace quendix {

namespace {

constexpr std::size_t kMaxEndSteps = 32;

EndStep endSteps[kMaxEndSteps];
std::size_t endStepCount = 0;

}  // namespace

EndStep registerEndStep(EndStep step) {
  if (endStepCount == kMaxEndSteps) return nullptr;
  endSteps[endStepCount++] = step;
  return step;
}

void endRun(int status) {
  // Each step leaves the list before it runs, so none runs twice even if
  // a step ends up back here.
  while (endStepCount > 0) {
    EndStep step = endSteps[--endStepCount];
    step();
  }
  platform().endProcess(status);
  std::abort();  // a call through the interface is not known to end
}

}  // namespace quendix
