/*
 * Replaces the global new and delete with malloc and free plus a running count, so a test can
 * subtract two readings to learn how many allocations came between.
 */
#include "support/allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace quendix::testing {

namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

std::size_t allocationsSoFar() { return allocations.load(); }

}  // namespace quendix::testing

// Every form of new that the program's code can reach ends here.
void* operator new(std::size_t size) {
  ++quendix::testing::allocations;
  // malloc(0) may return null, which would pass for exhaustion here, so zero bytes become one.
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
// Blocks come from malloc, so free must release them; the count is not lowered.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
