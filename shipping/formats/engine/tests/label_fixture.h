// A scratch directory per test, which is also the working directory while the test runs (option
// files are read from there); WINDIR, REGISTRY_DIR and PIPE_DIR point into it. Helpers open a job
// and keep its text.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <string>

#include "formats/engine/label_job.h"

class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/labelengine_test_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd_ = cwd;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    setenv("WINDIR", dir_.c_str(), 1);
    setenv("REGISTRY_DIR", (dir_ + "/registry").c_str(), 1);
    setenv("PIPE_DIR", (dir_ + "/pipes").c_str(), 1);
  }
  void TearDown() override {
    if (job_ != nullptr) labelengine::lbl_free(job_);
    if (!old_cwd_.empty()) {
      EXPECT_EQ(chdir(old_cwd_.c_str()), 0);
    }
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  void write_file(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
  }

  // Opens the fixture's job (label number 1); fails the test when the engine refuses.
  labelengine::LabelJob* open(uint16_t model, int16_t width = 400, int16_t length = 600,
                              const char* options = nullptr) {
    if (job_ != nullptr) labelengine::lbl_free(job_);
    job_ = nullptr;
    char error[labelengine::kLabelErrorSize] = "";
    EXPECT_EQ(labelengine::lbl_open(&job_, error, model, width, length, 1, options), 1) << error;
    return job_;
  }
  // What the job's primitives have written to its body so far.
  std::string body() const { return std::string(job_->text[labelengine::kBody].c_str()); }
  std::string trailer() const { return std::string(job_->text[labelengine::kTrailer].c_str()); }
  // The body written after the header, for checking one primitive at a time.
  std::string mark() { return mark_ = body(); }
  std::string since_mark() const { return body().substr(mark_.size()); }

  std::string dir_;
  std::string old_cwd_;
  std::string mark_;
  labelengine::LabelJob* job_ = nullptr;
  char error_[labelengine::kLabelErrorSize] = "";
};
