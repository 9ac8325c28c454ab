// A scratch directory per test: WINDIR, REGISTRY_DIR and PIPE_DIR point into it while it lives,
// and small helpers write and read its files.
#pragma once

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>

class ScratchFiles {
 public:
  ScratchFiles() {
    char dir[] = "/tmp/foundation_test_XXXXXX";
    dir_ = mkdtemp(dir) != nullptr ? dir : "/tmp";
    setenv("WINDIR", dir_.c_str(), 1);
    setenv("REGISTRY_DIR", (dir_ + "/registry").c_str(), 1);
    setenv("PIPE_DIR", (dir_ + "/pipes").c_str(), 1);
  }
  ~ScratchFiles() { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  const std::string& dir() const { return dir_; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string dir_;
};
