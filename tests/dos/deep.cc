// DEEP.COM, for the tests under DOSBox: recurses with frames of 200 bytes
// until the run-time's stack check stops it with R6000, long before the
// stack could run into the program's data.

int depth(int n) {
  // Indexed by n, so that the compiler keeps all 200 bytes of the frame.
  volatile char frame[200];
  frame[n % sizeof frame] = static_cast<char>(n);
  if (n > 100) return 0;
  return depth(n + 1) + frame[n % sizeof frame];
}

int main() { return depth(0); }
