// A scratch directory per test for the jobs: WINDIR (with REGISTRY_DIR, PIPE_DIR and the record
// file library's BT_PROCDIR) and QLTTAX.INI naming in/, out/ and temp/ below it, the current
// directory moved there for the listings, the clock fixed, and the tax side's caches and last
// error cleared.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/window.h"
#include "taxdata/directories.h"
#include "taxdata/io_error.h"

namespace jobtests {

class JobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/taxjobs-test-XXXXXX";
    root_ = mkdtemp(pattern);
    for (const char* d : {"registry", "pipes", "in", "out", "temp", "work"}) std::filesystem::create_directories(root_ / d);
    setenv("WINDIR", root_.c_str(), 1);
    setenv("REGISTRY_DIR", (root_ / "registry").c_str(), 1);
    setenv("PIPE_DIR", (root_ / "pipes").c_str(), 1);
    setenv("BT_PROCDIR", root_.c_str(), 1);
    setenv("FIXED_LOCAL_TIME", "2024-03-05 07:08:09", 1);
    write_ini("");
    previous_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "work");
    taxdata::taxio_last_error().clear();
  }

  void TearDown() override {
    std::filesystem::current_path(previous_dir_);
    unsetenv("FIXED_LOCAL_TIME");
    std::filesystem::remove_all(root_);
  }

  // QLTTAX.INI with the three directories and any further lines of section QLTTAX.
  void write_ini(const std::string& more) {
    write_file(root_ / "QLTTAX.INI", "[QLTTAX]\nQLTIN=" + (root_ / "in").string() + "\nQLTOUT=" +
                                         (root_ / "out").string() + "\nQLTTEMP=" + (root_ / "temp").string() + "\n" +
                                         more);
    taxdata::reset_directory_caches();
  }

  void put(const std::string& name, const std::string& text) { write_file(root_ / "in" / name, text); }

  static void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path out_dir() const { return root_ / "out"; }
  std::filesystem::path work_dir() const { return root_ / "work"; }

  std::filesystem::path root_;
  std::filesystem::path previous_dir_;
  platform::RecordingWindow window_;
};

// A fixed-width line: text placed at columns, blanks elsewhere.
class Line {
 public:
  explicit Line(std::size_t width) : text_(width, ' ') {}
  Line& at(std::size_t column, const std::string& field) {
    text_.replace(column, field.size(), field);
    return *this;
  }
  const std::string& str() const { return text_; }
  operator std::string() const { return text_; }
  operator std::string_view() const { return text_; }

 private:
  std::string text_;
};

}  // namespace jobtests
