/*
 * Holds the pointer that platform() reads, set to the native platform on first use.
 */
#include "platform/platform.h"

namespace quendix {

namespace platform_detail {

Platform* installed = nullptr;

Platform& installNative() {
  installed = &nativePlatform();
  return *installed;
}

}  // namespace platform_detail

// Answers null before any use; passing that null back makes platform() install the native one
// again.
Platform* installPlatform(Platform* p) {
  Platform* previous = platform_detail::installed;
  platform_detail::installed = p;
  return previous;
}

}  // namespace quendix
