// NULLPTR.COM, for the tests under DOSBox: writes through a null pointer,
// as a fault in the program could, and then ends as the program ends a
// run, through the DOS platform, whose end must see the write and stop
// with R6001.

#include "platform/platform.h"

int main() {
  // A null pointer that the compiler cannot see as one.
  char* pointer;
  asm volatile("xorl %0, %0" : "=r"(pointer));
  *pointer = 0;
  quendix::nativePlatform().endProcess(0);
}
