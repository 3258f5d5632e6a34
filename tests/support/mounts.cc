/*
 * Mounts file systems for a test and takes them down in the destructors. Each constructor first
 * moves the process into its own mount namespace, then mounts; a failure throws nothing but leaves
 * its reason in refused_, which the caller must look at before using the directory. The FUSE
 * variant also owns a child process, which serves the mount and is ended and reaped with it.
 */
#include "support/mounts.h"

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace quendix::testing {

namespace {

// Once per test process: mounts made after this are its own.
std::string enterPrivateMountNamespace() {
  // A static, so the first call does the work and later ones return the same result, a refusal
  // included.
  static std::string refused = [] {
    if (::unshare(CLONE_NEWNS) != 0) {
      return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
    }
    // A new namespace can still share mount events with the old one; without this step the test's
    // mounts could spread to the host.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("making / private: ") + std::strerror(errno);
    }
    return std::string();
  }();
  return refused;
}

// Gives 0 when stat fails. Unused when QUENDIX_FAULTY_FS is not defined, hence the attribute.
[[maybe_unused]] dev_t deviceOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_dev : 0;
}

}  // namespace

SmallTmpfs::SmallTmpfs(const std::string& at, long size) : at_(at) {
  refused_ = enterPrivateMountNamespace();
  if (!refused_.empty()) return;
  const std::string options = "size=" + std::to_string(size);
  if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    refused_ = std::string("mount -t tmpfs: ") + std::strerror(errno);
  }
}

SmallTmpfs::~SmallTmpfs() {
  // Detaching works even while files on it are still open; after a refusal there is nothing to
  // unmount.
  if (refused_.empty()) ::umount2(at_.c_str(), MNT_DETACH);
}

FaultyMount::FaultyMount(const std::string& at, const std::string& mode)
    : at_(at) {
#ifndef QUENDIX_FAULTY_FS
  (void)mode;
  refused_ = "the tests were built without libfuse3 (Debian: libfuse3-dev)";
#else
  refused_ = enterPrivateMountNamespace();
  if (!refused_.empty()) return;
  if (::access("/dev/fuse", R_OK | W_OK) != 0) {
    refused_ = "no usable /dev/fuse";
    return;
  }
  // Once something is mounted on at, its ".." lies on the file system outside, so differing device
  // numbers show that the mount is there.
  const std::string parent = at + "/..";
  server_ = ::fork();
  if (server_ == 0) {
    ::execl(QUENDIX_FAULTY_FS, "faulty_fs", at.c_str(), mode.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (deviceOf(at) == deviceOf(parent)) {
    int status;
    // The server stays in the foreground while mounted, so an early exit, 127 for a failed exec
    // included, means no mount. It is reaped here, and -1 keeps the destructor from signalling a
    // process number no longer its own.
    if (::waitpid(server_, &status, WNOHANG) == server_) {
      server_ = -1;
      refused_ = "faulty_fs could not mount (is FUSE allowed here?)";
      return;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      // server_ stays set, so the destructor still stops and reaps the slow child.
      refused_ = "faulty_fs did not mount in time";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
#endif
}

FaultyMount::~FaultyMount() {
  if (server_ <= 0) return;
  ::umount2(at_.c_str(), MNT_DETACH);
  ::kill(server_, SIGTERM);
  int status;
  // Waits until the child is gone, so that no zombie stays behind; a signal that interrupts the
  // wait only restarts it.
  while (::waitpid(server_, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace quendix::testing
