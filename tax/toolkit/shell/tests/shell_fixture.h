// A scratch configuration for the shell's tests: its own Windows, registry and pipe directories,
// INI files written from text, and the nine directories of a complete setup.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "shell/shell_state.h"

namespace shell::testing {

class ShellTest : public ::testing::Test {
 protected:
  ShellTest();
  ~ShellTest() override;

  // root/name, created with its parents.
  std::string MakeDir(const std::string& name);
  void WriteFile(const std::string& path, const std::string& bytes);
  std::string ReadFile(const std::string& path);
  void WriteIni(const std::string& file, const std::string& text);

  // Both INI files naming existing directories for every key; the directory of a key is
  // dirs_[key]. The password file is not written.
  void ConfigureAll();
  // QLTTAX.INI and QLTZIP.INI written again from dirs_, with overrides (an empty string empties a
  // key).
  void WriteConfiguration(const std::map<std::string, std::string>& overrides = {});

  std::string root_;
  std::string windir_;
  std::map<std::string, std::string> dirs_;
  ShellState state_;
};

}  // namespace shell::testing
