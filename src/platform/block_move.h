// A block move of whole double words, for the copies on the way of every
// record. On the DOS build's 386 it is one repeated string move, which
// costs a step per double word; a call of the run-time's memcpy, which
// moves a byte a step, would cost four times as many and a call on top.
// Elsewhere it is memcpy, which the host's compiler makes as fast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quendix {

inline void moveDoubleWords(std::uint8_t* to, const std::uint8_t* from,
                            std::size_t count) {
#if defined(__i386__) && __STDC_HOSTED__ == 0
  asm volatile("rep movsl" : "+D"(to), "+S"(from), "+c"(count) : : "memory");
#else
  std::memcpy(to, from, count * 4);
#endif
}

}  // namespace quendix
