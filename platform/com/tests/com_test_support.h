// Shared by the component model's tests: a registry of the test's own and the fixture server.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/registry.h"

namespace com_test {

// Points WINDIR and REGISTRY_DIR at a fresh directory for each test.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/com_test_XXXXXX";
    root_ = mkdtemp(name);
    setenv("WINDIR", (root_ + "/windows").c_str(), 1);
    setenv("REGISTRY_DIR", (root_ + "/registry").c_str(), 1);
  }
  void TearDown() override { std::system(("rm -rf " + root_).c_str()); }

  static bool key_exists(const std::string& path, platform::RegRoot root = platform::HKEY_CLASSES_ROOT) {
    platform::RegKey key;
    return key.open(root, path) == platform::ERROR_SUCCESS;
  }
  static std::string value_of(const std::string& path, const std::string& name = "",
                              platform::RegRoot root = platform::HKEY_CLASSES_ROOT) {
    platform::RegKey key;
    std::string text;
    if (key.open(root, path) != platform::ERROR_SUCCESS) return "<no key>";
    if (key.query_string(name, &text) != platform::ERROR_SUCCESS) return "<no value>";
    return text;
  }

  std::string root_;
};

inline const char* fixture_path() { return COMFIXTURE_PATH; }

}  // namespace com_test
