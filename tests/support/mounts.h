// File systems of a test's own, for faults that only real storage shows:
// a small tmpfs that fills, and a FUSE file system that misbehaves. Both
// live in a private mount namespace of the test process, so they vanish
// with it; mounting needs root, and a test skips where it is refused.
#pragma once

#include <sys/types.h>

#include <string>

namespace quendix::testing {

// A tmpfs of size bytes mounted on the directory at until destroyed, so
// that the directory can go with the test's scratch directory.
class SmallTmpfs {
 public:
  SmallTmpfs(const std::string& at, long size);
  ~SmallTmpfs();
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  // Empty when mounted, else why not.
  const std::string& refused() const { return refused_; }

 private:
  std::string at_;
  std::string refused_;
};

// The faulty_fs test program mounted on a directory until destroyed.
class FaultyMount {
 public:
  // mode as faulty_fs takes it: lose-at-sync, eagain-write, eagain-read.
  FaultyMount(const std::string& at, const std::string& mode);
  ~FaultyMount();
  FaultyMount(const FaultyMount&) = delete;
  FaultyMount& operator=(const FaultyMount&) = delete;

  // Empty when mounted, else why not.
  const std::string& refused() const { return refused_; }

 private:
  std::string at_;
  std::string refused_;
  pid_t server_ = -1;
};

}  // namespace quendix::testing
