// Block moves and fills of whole double words, for the copies on the way
// of every record. On the DOS build's 386 each is one repeated string
// instruction, which costs a step per double word; a call of the
// run-time's memcpy or memset, which move a byte a step, would cost four
// times as many and a call on top. Elsewhere they are memcpy, which the
// host's compiler makes as fast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quendix {

inline void moveDoubleWords(void* to, const void* from, std::size_t count) {
#if defined(__i386__) && __STDC_HOSTED__ == 0
  asm volatile("rep movsl" : "+D"(to), "+S"(from), "+c"(count) : : "memory");
#else
  std::memcpy(to, from, count * 4);
#endif
}

// count double words of value, each in the machine's own byte order.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): memset's order
inline void fillDoubleWords(void* to, std::uint32_t value, std::size_t count) {
#if defined(__i386__) && __STDC_HOSTED__ == 0
  asm volatile("rep stosl" : "+D"(to), "+c"(count) : "a"(value) : "memory");
#else
  auto* at = static_cast<unsigned char*>(to);
  for (std::size_t i = 0; i < count; ++i) std::memcpy(at + 4 * i, &value, 4);
#endif
}

// Each of count bytes of from as the byte that stands for it in table,
// into to: on the 386, a string load, a table look-up and a string store
// a byte.
inline void translateBytes(char* to, const std::uint8_t* from,
                           std::size_t count, const char* table) {
#if defined(__i386__) && __STDC_HOSTED__ == 0
  asm volatile(
      "jcxz 2f\n"
      "1: lodsb\n"
      "xlatb\n"
      "stosb\n"
      "loop 1b\n"
      "2:"
      : "+D"(to), "+S"(from), "+c"(count)
      : "b"(table)
      : "eax", "memory");
#else
  for (std::size_t i = 0; i < count; ++i) to[i] = table[from[i]];
#endif
}

}  // namespace quendix
