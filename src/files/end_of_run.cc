#include "files/end_of_run.h"

#include <cstdlib>

#include "platform/platform.h"

namespace quendix {

namespace {

EndStep endStep = nullptr;
bool ending = false;

}  // namespace

void registerEndStep(EndStep step) {
  if (endStep != nullptr) std::abort();
  endStep = step;
  ending = false;
}

bool runEnding() { return ending; }

void endRun(int status) {
  ending = true;
  // The routine is taken before it runs, so it never runs twice, even if it
  // ends up back here.
  const EndStep step = endStep;
  endStep = nullptr;
  if (step != nullptr) step();
  platform().endProcess(status);
  std::abort();  // a call through the interface is not known to end
}

}  // namespace quendix
