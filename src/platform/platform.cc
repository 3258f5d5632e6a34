#include "platform/platform.h"

namespace quendix {

namespace {
Platform* installed = nullptr;
}  // namespace

Platform& platform() {
  if (installed == nullptr) installed = &nativePlatform();
  return *installed;
}

Platform* installPlatform(Platform* p) {
  Platform* previous = installed;
  installed = p;
  return previous;
}

}  // namespace quendix
