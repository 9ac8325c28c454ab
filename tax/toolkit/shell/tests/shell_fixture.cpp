/*
 * Builds a throwaway settings world on disk for the shell's tests. Each ShellTest makes its own
 * root under /tmp, points the process-wide WINDIR, REGISTRY_DIR and PIPE_DIR at directories inside
 * it, and deletes the root when the test ends. ConfigureAll records a directory per key in dirs_
 * and then writes the INI files from it. WriteConfiguration reads dirs_ again, so it needs
 * ConfigureAll to have run first.
 */
#include "shell_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace shell::testing {
namespace {

const char* const kTaxKeys[] = {"QLTIN", "QLTOUT", "QLTTEMP", "QLTAUDIT"};
const char* const kToolkitKeys[] = {"TOOLKITEXE", "TOOLKITOUT"};
const char* const kZipKeys[] = {"ZIPIN", "ZIPOUT", "ZIPTEMP"};

// Tests that need no settings still never touch the user's own: the whole program starts with
// scratch settings directories, which ShellTest then replaces with its own for each test.
class ScratchSettings : public ::testing::Environment {
 public:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/shell-tests-XXXXXX";
    root_ = mkdtemp(pattern);
    for (const char* name : {"WINDIR", "REGISTRY_DIR", "PIPE_DIR"}) {
      const std::string dir = root_ + "/" + name;
      std::filesystem::create_directories(dir);
      setenv(name, dir.c_str(), 1);
    }
  }
  void TearDown() override {
    // The error_code overload keeps a failed clean-up from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

 private:
  std::string root_;
};

// The initialiser runs before main, so the environment is registered in time for the run.
// GoogleTest takes ownership and deletes the object.
[[maybe_unused]] ::testing::Environment* const kScratchSettings =
    ::testing::AddGlobalTestEnvironment(new ScratchSettings);

}  // namespace

ShellTest::ShellTest() {
  char pattern[] = "/tmp/shell-test-XXXXXX";
  root_ = mkdtemp(pattern);
  windir_ = MakeDir("windows");
  setenv("WINDIR", windir_.c_str(), 1);
  setenv("REGISTRY_DIR", MakeDir("registry").c_str(), 1);
  setenv("PIPE_DIR", MakeDir("pipes").c_str(), 1);
}

ShellTest::~ShellTest() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string ShellTest::MakeDir(const std::string& name) {
  const std::string path = root_ + "/" + name;
  std::filesystem::create_directories(path);
  return path;
}

void ShellTest::WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

// A file that cannot be opened reads as an empty string.
std::string ShellTest::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void ShellTest::WriteIni(const std::string& file, const std::string& text) { WriteFile(windir_ + "/" + file, text); }

void ShellTest::ConfigureAll() {
  for (const char* key : kTaxKeys) dirs_[key] = MakeDir(std::string("dirs/") + key);
  for (const char* key : kToolkitKeys) dirs_[key] = MakeDir(std::string("dirs/") + key);
  for (const char* key : kZipKeys) dirs_[key] = MakeDir(std::string("dirs/") + key);
  WriteConfiguration();
}

void ShellTest::WriteConfiguration(const std::map<std::string, std::string>& overrides) {
  // An override wins even when it is empty, which is how a test blanks a key. Keys without an
  // override fall back to dirs_.
  auto value = [&](const char* key) {
    const auto found = overrides.find(key);
    return found != overrides.end() ? found->second : dirs_[key];
  };
  std::string tax = "[QLTTAX]\n";
  for (const char* key : kTaxKeys) tax += std::string(key) + "=" + value(key) + "\n";
  tax += "[TOOLKIT]\n";
  for (const char* key : kToolkitKeys) tax += std::string(key) + "=" + value(key) + "\n";
  WriteIni("QLTTAX.INI", tax);
  std::string zip = "[QLTZIP]\n";
  for (const char* key : kZipKeys) zip += std::string(key) + "=" + value(key) + "\n";
  WriteIni("QLTZIP.INI", zip);
}

}  // namespace shell::testing
