// Record files kept in memory as a target's set-up made them, and put back in their directory
// before an input whose job reads or changes them: writing the kept bytes back costs a few calls a
// file, where copying files costs many more.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace fuzz {

class KeptFiles {
 public:
  // Keeps every file of the directory.
  void keep(const std::filesystem::path& directory) {
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      std::ifstream in(entry.path(), std::ios::binary);
      files_[entry.path().filename().string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }

  // Makes the files of the directory whose names begin with prefix the ones kept: each written
  // back whole, any other of that prefix removed.
  void put_back(const std::filesystem::path& directory, const std::string& prefix) const {
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0 && files_.count(name) == 0) std::filesystem::remove(entry.path());
    }
    for (const auto& [name, bytes] : files_) {
      if (name.rfind(prefix, 0) != 0) continue;
      const int fd = ::open((directory / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (fd < 0) continue;
      for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
      ::close(fd);
    }
  }

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace fuzz
