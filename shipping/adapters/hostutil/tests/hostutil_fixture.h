// A private registry, Windows directory, pipe directory and service stand-in directory for each
// test, and the settings the library reads.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/registry.h"

namespace hostutil_test {

class HostutilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/hostutil_test_XXXXXX";
    root_ = mkdtemp(name);
    setenv("WINDIR", (root_ + "/windows").c_str(), 1);
    setenv("REGISTRY_DIR", (root_ + "/registry").c_str(), 1);
    setenv("PIPE_DIR", (root_ + "/pipes").c_str(), 1);
    setenv("SERVICECTL_DIR", root_.c_str(), 1);
  }
  void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }

  platform::RegKey settings(const std::string& subkey = "") {
    platform::RegKey key;
    std::string path = "Software\\Dravenport\\hostutil";
    if (!subkey.empty()) path += "\\" + subkey;
    EXPECT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, path), 0);
    return key;
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(root_ + "/" + name) << text; }
  std::string read(const std::string& name) {
    std::ifstream in(root_ + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string root_;
};

}  // namespace hostutil_test
