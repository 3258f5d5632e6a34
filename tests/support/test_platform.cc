#include "support/test_platform.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace quendix::testing {

TestPlatform::TestPlatform() : PlatformWrapper(nativePlatform()) {
  // Room enough that a run's console and handles never make the test
  // platform allocate: a test counts the run's own allocations.
  output.reserve(1 << 16);
  errors.reserve(1 << 12);
  both.reserve(1 << 16);
  open_.reserve(16);
  previous_ = installPlatform(this);
}

TestPlatform::~TestPlatform() {
  // Closing through target() passes by this class's own close, which would erase from open_ during
  // the loop and could meet a chosen fault.
  for (Handle h : open_) target().close(h);
  installPlatform(previous_);
}

void TestPlatform::failCall(Call call, int nth, Fault f) {
  failKind_ = call;
  // A positive nth becomes an absolute count: after three reads, nth 2 is stored as 5. The values
  // 0 and -1 are kept as they are, for fault to read as every call and none.
  failKindNth_ = nth > 0 ? counts_[static_cast<int>(call)] + nth : nth;
  fault_ = f;
}

void TestPlatform::failAnyCall(int nth, Fault f) {
  failAnyNth_ = total_ + nth;
  // failCall stores into the same fault_, so when both are in use, the Fault given last serves
  // both.
  fault_ = f;
}

const Fault* TestPlatform::fault(Call call) {
  const int nth = ++counts_[static_cast<int>(call)];
  if (++total_ > callLimit) throw std::runtime_error("too many calls");
  // The hook runs after the counting and before the choice below. A failCall made in it with nth 0
  // thus already fails this call, while nth 1 means the next one.
  if (beforeCall) beforeCall(call, nth);
  // failAnyNth_ starts at 0 and total_ is at least 1 here, so nothing matches until failAnyCall
  // has set it.
  if (total_ == failAnyNth_) return &fault_;
  if (call == failKind_ && failKindNth_ >= 0 &&
      (nth == failKindNth_ || failKindNth_ == 0)) {
    return &fault_;
  }
  return nullptr;
}

bool TestPlatform::exists(std::string_view path) {
  if (fault(Call::kExists) != nullptr) return false;
  return target().exists(path);
}

int TestPlatform::findOtherCaseSpellings(std::string_view directory,
                                         std::string_view name,
                                         std::span<char> spelling) {
  if (fault(Call::kFindOtherCaseSpellings) != nullptr) return 0;
  return target().findOtherCaseSpellings(directory, name, spelling);
}

const std::string& TestPlatform::redirection(Handle handle) const {
  static const std::string none;
  if (handle == kStandardInput) return inputFile;
  if (handle == kStandardOutput) return outputFile;
  if (handle == kStandardError) return errorFile;
  return none;
}

FileIdentity TestPlatform::identify(Handle handle, std::string_view path) {
  if (fault(Call::kIdentify) != nullptr) return {};
  if (!redirection(handle).empty()) {
    return target().identifyByName(redirection(handle));
  }
  return target().identify(handle, path);
}

FileIdentity TestPlatform::identifyByName(std::string_view path) {
  if (fault(Call::kIdentifyByName) != nullptr) return {};
  return target().identifyByName(path);
}

bool TestPlatform::isDiskFile(Handle handle) {
  if (handle <= kStandardError) return !redirection(handle).empty();
  return target().isDiskFile(handle);
}

OpenResult TestPlatform::openFile(std::string_view path, Access access) {
  if (const Fault* f = fault(Call::kOpenFile)) return {-1, f->reason};
  if (!writeOnlyFile.empty() && access != Access::kWriteOnly &&
      target().identifyByName(path).sameFileAs(
          target().identifyByName(writeOnlyFile))) {
    return {-1, Reason::kAccessDenied};
  }
  if (shareModes && access != Access::kReadOnly) {
    const FileIdentity named = target().identifyByName(path);
    for (Handle h : open_) {
      if (target().identify(h, {}).sameFileAs(named)) {
        return {-1, Reason::kLocked};
      }
    }
  }
  OpenResult r = target().openFile(path, access);
  if (r.reason == Reason::kNone) open_.push_back(r.handle);
  return r;
}

OpenResult TestPlatform::createFile(std::string_view path) {
  if (const Fault* f = fault(Call::kCreateFile)) return {-1, f->reason};
  OpenResult r = target().createFile(path);
  if (r.reason == Reason::kNone) open_.push_back(r.handle);
  return r;
}

IoResult TestPlatform::read(Handle handle, void* buffer, std::size_t size) {
  if (const Fault* f = fault(Call::kRead)) return {0, f->reason};
  if (handle != kStandardInput) {
    return target().read(handle, buffer, std::min(size, fileReadBlock));
  }
  // With 10 bytes of input and a readBlock of 4, large reads return 4, 4, 2 and then 0 bytes, the
  // end of input. A test must not make input shorter than what was already taken, or the
  // subtraction wraps around.
  const std::size_t n = std::min({size, readBlock, input.size() - inputTaken_});
  std::memcpy(buffer, input.data() + inputTaken_, n);
  inputTaken_ += n;
  return {n, Reason::kNone};
}

IoResult TestPlatform::write(Handle handle, const void* buffer,
                             std::size_t size) {
  const Fault* f = fault(Call::kWrite);
  // A failing write still delivers its first partialCount bytes, never more than size, and reports
  // that count together with the reason.
  const std::size_t count = f ? std::min(f->partialCount, size) : size;
  IoResult r{count, f ? f->reason : Reason::kNone};
  const char* bytes = static_cast<const char*>(buffer);
  if (handle == kStandardOutput) {
    output.append(bytes, count);
    both.append(bytes, count);
  } else if (handle == kStandardError) {
    errors.append(bytes, count);
    both.append(bytes, count);
  } else if (count > 0 || !f) {
    // A failing file write with a partialCount of 0 does not get here. Where a part goes out, the
    // chosen fault is returned instead of the real result.
    IoResult real = target().write(handle, buffer, count);
    if (!f) return real;
  }
  return r;
}

Reason TestPlatform::truncate(Handle handle, std::uint64_t size) {
  if (const Fault* f = fault(Call::kTruncate)) return f->reason;
  return target().truncate(handle, size);
}

Reason TestPlatform::seek(Handle handle, std::uint64_t offset) {
  if (const Fault* f = fault(Call::kSeek)) return f->reason;
  return target().seek(handle, offset);
}

Reason TestPlatform::sync(Handle handle) {
  if (const Fault* f = fault(Call::kSync)) return f->reason;
  return target().sync(handle);
}

Reason TestPlatform::syncDirectory(std::string_view path, Handle handle) {
  if (const Fault* f = fault(Call::kSyncDirectory)) return f->reason;
  return target().syncDirectory(path, handle);
}

Reason TestPlatform::hold(Handle handle, Access access) {
  if (const Fault* f = fault(Call::kHold)) return f->reason;
  return target().hold(handle, access);
}

FileState TestPlatform::fileState(Handle handle) {
  if (fault(Call::kFileState) != nullptr) return {};
  return target().fileState(handle);
}

Reason TestPlatform::close(Handle handle) {
  const Fault* f = fault(Call::kClose);
  // A failing close still releases the handle, as on POSIX.
  open_.erase(std::remove(open_.begin(), open_.end(), handle), open_.end());
  // The real close runs even when a fault was chosen; the fault only replaces the reason returned.
  Reason r = target().close(handle);
  return f ? f->reason : r;
}

bool TestPlatform::isTerminal(Handle handle) {
  if (handle == kStandardInput) return inputIsTerminal;
  if (handle == kStandardOutput) return outputIsTerminal;
  if (handle == kStandardError) return errorIsTerminal;
  return false;
}

void TestPlatform::discardTypedInput() {
  ++discards;
  // All input counts as taken, so the next read finds the end, unless the test appends more to
  // input.
  inputTaken_ = input.size();
}

void* TestPlatform::allocate(std::size_t size) {
  if (fault(Call::kAllocate)) return nullptr;
  return target().allocate(size);
}

// Returns -1 when body comes back without ending the process. Other exceptions that leave body,
// such as the one for too many calls, pass through to the test.
int runToExit(const std::function<void()>& body) {
  try {
    body();
  } catch (const ProcessExit& exit) {
    return exit.status;
  }
  return -1;
}

}  // namespace quendix::testing
