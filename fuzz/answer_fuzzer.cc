// Any byte stream on standard input: every answer is taken whole or the
// run ends with one of the documented console reports, and nothing is read
// beyond what the input holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/console.h"
#include "files/end_of_run.h"
#include "platform/platform.h"

namespace {

using namespace quendix;

struct Exit {
  int status;
};

void require(bool promise) {
  if (!promise) std::abort();
}

// Standard input from the fuzzer's bytes, in blocks of a chosen size.
class FuzzConsole : public PlatformWrapper {
 public:
  FuzzConsole(const std::uint8_t* data, std::size_t size, std::size_t block,
              bool terminal)
      : PlatformWrapper(nativePlatform()),
        data_(data),
        size_(size),
        block_(block),
        terminal_(terminal) {}

  IoResult read(Handle, void* buffer, std::size_t size) override {
    std::size_t n = size < block_ ? size : block_;
    if (n > size_ - taken_) n = size_ - taken_;
    std::memcpy(buffer, data_ + taken_, n);
    taken_ += n;
    return {n, Reason::kNone};
  }
  IoResult write(Handle handle, const void* buffer, std::size_t size) override {
    if (handle == kStandardError) {
      errors.append(static_cast<const char*>(buffer), size);
    }
    return {size, Reason::kNone};
  }
  bool isTerminal(Handle) override { return terminal_; }
  void discardTypedInput() override { taken_ = size_; }
  TerminalCharset terminalCharset() override { return TerminalCharset::kUtf8; }
  [[noreturn]] void endProcess(int status) override { throw Exit{status}; }

  std::string errors;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t taken_ = 0;
  std::size_t block_;
  bool terminal_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::size_t block = data[0] % 132 + 1;
  const bool terminal = data[0] & 0x80;
  FuzzConsole console(data + 1, size - 1, block, terminal);
  Platform* previous = installPlatform(&console);
  startConsole();

  std::size_t lineEnds = 0;
  for (std::size_t i = 1; i < size; ++i) {
    lineEnds += data[i] == '\n' || data[i] == '\r';
  }
  std::size_t answers = 0;
  try {
    for (;;) {
      AnswerField field;
      readAnswer(field);
      ++answers;
      require(answers <= lineEnds + 1);
      for (char c : field) require(c != '\r' && c != '\n');
    }
  } catch (const Exit& exit) {
    require(exit.status == 1);
    // The end of the input, or a line that does not fit, from any console.
    require(console.errors == "\r\nrun-time error F6501: READ(CON)\r\n\r\n" ||
            console.errors == "\r\nrun-time error F6407: READ(CON)\r\n\r\n");
  }
  installPlatform(previous);
  return 0;
}
