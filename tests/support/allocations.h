// Counts the allocations the test program makes with operator new, so that
// a test can tell whether a piece of code takes memory of its own.
#pragma once

#include <cstddef>

namespace quendix::testing {

std::size_t allocationsSoFar();

}  // namespace quendix::testing
