// A scratch directory per test, set as WINDIR (with REGISTRY_DIR, PIPE_DIR and the record file
// library's BT_PROCDIR), with ZIPIN and ZIPOUT below it named in QLTZIP.INI, the zip layer's
// directories forgotten, its last error cleared and its files closed at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "zip/io/directories.h"
#include "zip/io/errors.h"
#include "zip/io/zipiodb.h"

namespace zipio::testing {

class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zipio-test-XXXXXX";
    root_ = mkdtemp(pattern);
    std::filesystem::create_directories(root_ / "registry");
    std::filesystem::create_directories(root_ / "pipes");
    setenv("WINDIR", root_.c_str(), 1);
    setenv("REGISTRY_DIR", (root_ / "registry").c_str(), 1);
    setenv("PIPE_DIR", (root_ / "pipes").c_str(), 1);
    setenv("BT_PROCDIR", root_.c_str(), 1);
    in_ = dir("in");
    out_ = dir("out");
    write_ini("[QLTZIP]\nZIPIN=" + in_ + "\nZIPOUT=" + out_ + "\n");
    zipio_last_error().clear();
  }

  void TearDown() override {
    zipiodb_close_zip();
    zipiodb_close_county();
    zipiodb_close_temp();
    std::filesystem::remove_all(root_);
  }

  // Writes QLTZIP.INI and forgets the directories read before.
  void write_ini(const std::string& text) {
    std::ofstream(root_ / "QLTZIP.INI") << text;
    zipio_forget_directories();
  }

  std::string dir(const std::string& name) {
    std::filesystem::create_directories(root_ / name);
    return (root_ / name).string();
  }

  void write_in(const std::string& name, const std::string& bytes) {
    std::ofstream(in_ + "/" + name, std::ios::binary) << bytes;
  }

  static std::string error_text() { return zipio_error_text(); }

  std::filesystem::path root_;
  std::string in_;
  std::string out_;
};

}  // namespace zipio::testing
