// What the pipe, port and socket tests share: a private pipe directory (and WINDIR, REGISTRY_DIR)
// for each test, and small helpers around threads.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace ipc_test {

class TempDirectory {
 public:
  TempDirectory() {
    char name[] = "/tmp/ipc_test_XXXXXX";
    path_ = mkdtemp(name);
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Every test gets its own settings directories; PIPE_DIR names a pipe directory not made yet.
class PipeDirFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    pipe_dir_ = root_.path() + "/pipes";
    setenv("PIPE_DIR", pipe_dir_.c_str(), 1);
    setenv("WINDIR", root_.path().c_str(), 1);
    setenv("REGISTRY_DIR", (root_.path() + "/registry").c_str(), 1);
  }
  void TearDown() override { unsetenv("PIPE_DIR"); }

  const std::string& pipe_dir() const { return pipe_dir_; }
  const std::string& root() const { return root_.path(); }

 private:
  TempDirectory root_;
  std::string pipe_dir_;
};

}  // namespace ipc_test
