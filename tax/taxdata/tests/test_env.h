// A scratch directory per test, set as WINDIR (with REGISTRY_DIR, PIPE_DIR and the record file
// library's BT_PROCDIR), with a QLTTAX.INI of the test's choosing, and both sides' caches and
// error records cleared.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "taxdata/directories.h"
#include "taxdata/io_error.h"

namespace taxdata::testing {

class TaxdataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/taxdata-test-XXXXXX";
    root_ = mkdtemp(pattern);
    std::filesystem::create_directories(root_ / "registry");
    std::filesystem::create_directories(root_ / "pipes");
    setenv("WINDIR", root_.c_str(), 1);
    setenv("REGISTRY_DIR", (root_ / "registry").c_str(), 1);
    setenv("PIPE_DIR", (root_ / "pipes").c_str(), 1);
    setenv("BT_PROCDIR", root_.c_str(), 1);
    reset_directory_caches();
    taxio_last_error().clear();
    netio_last_error().clear();
  }

  void TearDown() override { std::filesystem::remove_all(root_); }

  // Writes QLTTAX.INI from its text and forgets the directories read before.
  void write_ini(const std::string& text) {
    std::ofstream(root_ / "QLTTAX.INI") << text;
    reset_directory_caches();
  }

  // A directory below the scratch directory, created.
  std::string dir(const std::string& name) {
    std::filesystem::create_directories(root_ / name);
    return (root_ / name).string();
  }

  static void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  static std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path root_;
};

}  // namespace taxdata::testing
