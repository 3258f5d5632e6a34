// A file system in memory, mounted with FUSE, that misbehaves in one
// chosen way, as real storage can:
//
//   faulty_fs MOUNTPOINT lose-at-sync   writes are taken, fsync says ENOSPC
//                                       (thin-provisioned storage that has
//                                       run out: the data never lands)
//   faulty_fs MOUNTPOINT eagain-write   every write says EAGAIN
//   faulty_fs MOUNTPOINT eagain-read    every read says EAGAIN
//
// One flat directory; files are created, written and read as usual
// otherwise. It runs in the foreground until it is unmounted.

#define FUSE_USE_VERSION 31
#include <fuse.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

namespace {

enum class Mode { kLoseAtSync, kEagainWrite, kEagainRead };

Mode mode;
std::map<std::string, std::string> files;  // name without the leading "/"

std::string nameOf(const char* path) { return path + 1; }

int getattr(const char* path, struct stat* st, fuse_file_info*) {
  std::memset(st, 0, sizeof *st);
  if (std::strcmp(path, "/") == 0) {
    st->st_mode = S_IFDIR | 0755;
    st->st_nlink = 2;
    return 0;
  }
  auto file = files.find(nameOf(path));
  if (file == files.end()) return -ENOENT;
  st->st_mode = S_IFREG | 0644;
  st->st_nlink = 1;
  st->st_size = static_cast<off_t>(file->second.size());
  return 0;
}

int readdir(const char*, void* buffer, fuse_fill_dir_t fill, off_t,
            fuse_file_info*, fuse_readdir_flags) {
  fill(buffer, ".", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
  fill(buffer, "..", nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
  for (const auto& file : files) {
    fill(buffer, file.first.c_str(), nullptr, 0,
         static_cast<fuse_fill_dir_flags>(0));
  }
  return 0;
}

// Every read and write of an open file reaches this program.
int create(const char* path, mode_t, fuse_file_info* info) {
  files[nameOf(path)];
  info->direct_io = 1;
  return 0;
}

int open(const char* path, fuse_file_info* info) {
  auto file = files.find(nameOf(path));
  if (file == files.end()) return -ENOENT;
  if (info->flags & O_TRUNC) file->second.clear();
  info->direct_io = 1;
  return 0;
}

int truncate(const char* path, off_t size, fuse_file_info*) {
  auto file = files.find(nameOf(path));
  if (file == files.end()) return -ENOENT;
  file->second.resize(static_cast<std::size_t>(size));
  return 0;
}

int read(const char* path, char* buffer, size_t size, off_t offset,
         fuse_file_info*) {
  if (mode == Mode::kEagainRead) return -EAGAIN;
  const std::string& bytes = files[nameOf(path)];
  const auto at = static_cast<std::size_t>(offset);
  if (at >= bytes.size()) return 0;
  const std::size_t n = std::min(size, bytes.size() - at);
  std::memcpy(buffer, bytes.data() + at, n);
  return static_cast<int>(n);
}

int write(const char* path, const char* buffer, size_t size, off_t offset,
          fuse_file_info*) {
  if (mode == Mode::kEagainWrite) return -EAGAIN;
  std::string& bytes = files[nameOf(path)];
  const auto at = static_cast<std::size_t>(offset);
  if (bytes.size() < at + size) bytes.resize(at + size);
  bytes.replace(at, size, buffer, size);
  return static_cast<int>(size);
}

int fsync(const char* path, int, fuse_file_info*) {
  if (mode != Mode::kLoseAtSync) return 0;
  // The storage behind has no room after all: what was taken is gone.
  files[nameOf(path)].clear();
  return -ENOSPC;
}

int utimens(const char*, const struct timespec*, fuse_file_info*) { return 0; }

int unlink(const char* path) {
  return files.erase(nameOf(path)) == 1 ? 0 : -ENOENT;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string chosen = argv[2];
  if (chosen == "lose-at-sync") {
    mode = Mode::kLoseAtSync;
  } else if (chosen == "eagain-write") {
    mode = Mode::kEagainWrite;
  } else if (chosen == "eagain-read") {
    mode = Mode::kEagainRead;
  } else {
    return 2;
  }

  fuse_operations ops = {};
  ops.getattr = getattr;
  ops.readdir = readdir;
  ops.create = create;
  ops.open = open;
  ops.truncate = truncate;
  ops.read = read;
  ops.write = write;
  ops.fsync = fsync;
  ops.utimens = utimens;
  ops.unlink = unlink;
  // In the foreground, on one thread.
  char* args[] = {argv[0], const_cast<char*>("-f"), const_cast<char*>("-s"),
                  argv[1], nullptr};
  return fuse_main(4, args, &ops, nullptr);
}
