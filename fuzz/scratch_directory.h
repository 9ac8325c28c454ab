// A directory of the fuzzing process's own under the temporary directory, for the files a target
// hands its readers; it goes when the process ends, so that replayed corpora leave nothing behind.
#pragma once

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

// Made on the first call, "<name>-<pid>".
inline const std::filesystem::path& scratch_directory(const std::string& name) {
  std::filesystem::path& path = scratch_path();
  if (path.empty()) {
    path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::atexit(remove_scratch_directory);
  }
  return path;
}

}  // namespace fuzz
