// catprobe run as installation scripts run it: its outputs and exit codes for registered and
// unregistered classes and for bad command lines.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/com/categories.h"
#include "platform/com/guid.h"

namespace {

// Runs the real catprobe binary through the shell and checks its exit code and standard output.
// Each test gets a registry of its own through environment variables that the child process
// inherits, so catprobe sees just what register_category wrote in the test. The class ids are kept
// without braces because the tests add them where a case needs them; the category id carries its
// own.
constexpr const char* kServersCategory = "{1B82D7B0-EF43-11d0-8F11-0EF47D000000}";
constexpr const char* kRegistered = "AE304453-044D-11D1-8009-00AA00361F31";
constexpr const char* kOther = "2F9E6ADE-E162-11D1-A187-3277EB000000";

// Registers the class as implementing the category, as the servers' registration does.
bool register_category(const char* clsid_text, const char* catid_text) {
  // Only the class id gets braces here; the category's text must bring them.
  platform::com::GUID clsid, catid;
  if (!platform::com::guid_from_string(std::string("{") + clsid_text + "}", &clsid) ||
      !platform::com::guid_from_string(catid_text, &catid))
    return false;
  return platform::com::register_class_implemented_categories(clsid, {&catid, 1}) == 0;
}

// An exit_code of -1 means that the program could not be started or did not exit by itself.
struct ProbeRun {
  int exit_code;
  std::string output;
};

class Catprobe : public ::testing::Test {
 protected:
  Catprobe() {
    char dir[] = "/tmp/catprobe_test_XXXXXX";
    dir_ = mkdtemp(dir);
    setenv("WINDIR", dir_.c_str(), 1);
    setenv("REGISTRY_DIR", (dir_ + "/registry").c_str(), 1);
    setenv("PIPE_DIR", (dir_ + "/pipes").c_str(), 1);
  }
  ~Catprobe() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  // The arguments are shell text, so quoting is up to the caller. Only standard output is
  // captured. Without BIN_DIR the binary is looked for in the current directory.
  ProbeRun run(const std::string& arguments) {
    const char* bin = std::getenv("BIN_DIR");
    std::string command = std::string(bin != nullptr ? bin : ".") + "/catprobe " + arguments;
    ProbeRun result{-1, ""};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 256> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    int status = ::pclose(pipe);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

  std::string dir_;
};

TEST_F(Catprobe, RegisteredClassWithOrWithoutBraces) {
  ASSERT_TRUE(register_category(kRegistered, kServersCategory));
  ProbeRun braced = run(std::string("1 '{") + kRegistered + "}'");
  EXPECT_EQ(braced.exit_code, 0);
  EXPECT_EQ(braced.output, "");
  // catprobe drops braces from its argument and adds its own, so both spellings lead to the same
  // key.
  EXPECT_EQ(run(std::string("1 ") + kRegistered).exit_code, 0);
}

TEST_F(Catprobe, ClassWithoutTheCategory) {
  // This class has a key and a category, just not the one asked for.
  ASSERT_TRUE(register_category(kOther, "{00000000-0000-0000-0000-000000000001}"));
  ProbeRun other = run(std::string("1 {") + kOther + "}");
  EXPECT_EQ(other.exit_code, 1);
  EXPECT_EQ(other.output, "");
  EXPECT_EQ(run("1 {00000000-1111-2222-3333-444444444444}").exit_code, 1) << "no class key at all";
}

TEST_F(Catprobe, BadCommandLines) {
  const std::string usage =
      "Usage: catprobe 1 {clsid}\n\nSets errorlevel 0 if the specified \"clsid\" implements\n"
      "the \"Dravenport Servers\" category, 1 otherwise\n";
  ProbeRun none = run("");
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_EQ(none.output, usage);
  // Too few and too many arguments alike give the usage text; the count is checked before the
  // first argument's value.
  EXPECT_EQ(run("1").output, usage);
  EXPECT_EQ(run(std::string("1 ") + kRegistered + " extra").output, usage);
  ProbeRun wrong = run(std::string("2 ") + kRegistered);
  EXPECT_EQ(wrong.exit_code, 1);
  EXPECT_EQ(wrong.output, "Invalid command line\n");
  // The first argument is compared as text, so 01 is not taken for 1.
  EXPECT_EQ(run(std::string("01 ") + kRegistered).output, "Invalid command line\n");
}

}  // namespace
