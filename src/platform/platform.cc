#include "platform/platform.h"

namespace quendix {

namespace {
Platform* installed = nullptr;
}  // namespace

Platform& platform() {
  if (installed == nullptr) installed = &nativePlatform();
  return *installed;
}

void installPlatform(Platform* p) { installed = p; }

}  // namespace quendix
