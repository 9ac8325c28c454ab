// A scratch directory per zip job test: WINDIR (with REGISTRY_DIR, PIPE_DIR and BT_PROCDIR),
// QLTZIP.INI naming in/ and out/ below it, the current directory moved to work/ for the listings,
// the clock fixed, the zip layer's directories forgotten, its last error cleared and its files
// closed at the end. The job cards are written as the toolkit library lays them out.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/window.h"
#include "zip/io/directories.h"
#include "zip/io/errors.h"
#include "zip/io/zipiodb.h"

namespace zipio::testing {

class ZipJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zipjobs-test-XXXXXX";
    root_ = mkdtemp(pattern);
    for (const char* d : {"registry", "pipes", "in", "out", "work"}) std::filesystem::create_directories(root_ / d);
    setenv("WINDIR", root_.c_str(), 1);
    setenv("REGISTRY_DIR", (root_ / "registry").c_str(), 1);
    setenv("PIPE_DIR", (root_ / "pipes").c_str(), 1);
    setenv("BT_PROCDIR", root_.c_str(), 1);
    setenv("FIXED_LOCAL_TIME", "2024-03-05 07:08:09", 1);
    write_ini("");
    previous_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "work");
    zipio_last_error().clear();
  }

  void TearDown() override {
    zipiodb_close_zip();
    zipiodb_close_county();
    zipiodb_close_temp();
    std::filesystem::current_path(previous_dir_);
    unsetenv("FIXED_LOCAL_TIME");
    std::filesystem::remove_all(root_);
  }

  // QLTZIP.INI with ZIPIN and ZIPOUT and any further lines of section QLTZIP.
  void write_ini(const std::string& more) {
    write_file(root_ / "QLTZIP.INI",
               "[QLTZIP]\nZIPIN=" + in_dir().string() + "\nZIPOUT=" + out_dir().string() + "\n" + more);
    zipio_forget_directories();
  }

  void put(const std::string& name, const std::string& text) { write_file(in_dir() / name, text); }
  std::string listing(const std::string& name) const { return read_file(work_dir() / name); }

  static void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path in_dir() const { return root_ / "in"; }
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

 private:
  std::string text_;
};

// The cards as the toolkit library writes them. parmz010 and parmz040: the program name, the
// states to leave out from column 9, the include or exclude mark at 133 and a line end.
inline std::string load_card(const std::string& program, const std::string& states, char mark = 'E') {
  return Line(134).at(0, program).at(9, states).at(133, std::string(1, mark)).str() + "\n";
}
// parmz050 and parmz055: 146 characters without a line end; no states means "ALL".
inline std::string report_card(const std::string& program, const std::string& flags, const std::string& states,
                               char mark = 'I') {
  Line card(146);
  card.at(0, program).at(6, flags).at(144, std::string(1, mark));
  if (states.empty())
    card.at(17, "ALL");
  else
    card.at(20, states);
  return card.str();
}

}  // namespace zipio::testing
