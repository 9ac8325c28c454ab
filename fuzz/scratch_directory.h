// A directory of the fuzzing process's own, for the files a target hands its readers; it goes when
// the process ends, so that replayed corpora leave nothing behind. It lies in memory (/dev/shm)
// where the machine has that: the readers sync what they write, and on a disk every sync costs a
// wait that would slow fuzzing a hundredfold.
#pragma once

#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline std::filesystem::path& scratch_path() {
  static std::filesystem::path path;
  return path;
}

inline void remove_scratch_directory() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch_path(), ignored);
}

// The memory file system's directory when it is there and writable, else the temporary directory.
inline std::filesystem::path scratch_parent() {
  struct statfs fs;
  if (::statfs("/dev/shm", &fs) == 0 && fs.f_type == TMPFS_MAGIC && ::access("/dev/shm", W_OK | X_OK) == 0)
    return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// Made on the first call, "<name>-<pid>".
inline const std::filesystem::path& scratch_directory(const std::string& name) {
  std::filesystem::path& path = scratch_path();
  if (path.empty()) {
    path = scratch_parent() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::atexit(remove_scratch_directory);
  }
  return path;
}

}  // namespace fuzz
