// The program entry run as a user runs it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>

#include "shell_fixture.h"

namespace shell {
namespace {

using testing::ShellTest;

// Runs the built program through a shell and gives back all it printed with its exit code, so
// these tests see the configuration check as a user at a terminal would.
class CheckEnvTest : public ShellTest {
 protected:
  // The program's output and exit code.
  std::pair<std::string, int> Run(const std::string& arguments) {
    // With BIN_DIR unset the program is looked for in the current directory; the test for null
    // comes first because a std::string can't be built from a null pointer.
    const char* bin = std::getenv("BIN_DIR");
    // popen hands over standard output alone, so standard error is folded into it and text on
    // either stream lands in output.
    const std::string command = std::string(bin ? bin : ".") + "/toolkit " + arguments + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char chunk[512];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
    // The loop has read to the end of the stream by now, so the program isn't cut off while
    // writing. A program ended by a signal has no exit code and gives -1, which matches no code
    // expected here.
    const int status = pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  }
};

TEST_F(CheckEnvTest, FreshConfigurationWantsTheFirstAdministrator) {
  ConfigureAll();
  const auto [output, code] = Run("--check-env");
  EXPECT_EQ(code, 1);
  EXPECT_EQ(output,
            "Windows directory " + windir_ + "\n"
            "LoadStatus 1009\n"
            "ErrorMessage\n"
            "Password file does not exist. \n"
            "Select the Security option and add at least an administrator record.\n"
            "Save the record then exit and restart the Toolkit.\n"
            "Commands Environment disabled, Security enabled\n");
}

TEST_F(CheckEnvTest, MissingSettings) {
  const auto [output, code] = Run("--check-env");
  EXPECT_EQ(code, 1);
  EXPECT_NE(output.find("LoadStatus 1005\n"), std::string::npos) << output;
  EXPECT_NE(output.find("Unable to locate the INI file QLTTAX.INI.\n"), std::string::npos) << output;
  EXPECT_NE(output.find("Commands Environment enabled, Security disabled\n"), std::string::npos) << output;
}

TEST_F(CheckEnvTest, ADirectoryGivenIsTheConfigurationChecked) {
  ConfigureAll();
  const std::string elsewhere = MakeDir("elsewhere");
  // WINDIR now names a directory without an INI file. Status 1009 instead of 1005 shows that the
  // directory on the command line was the one checked.
  setenv("WINDIR", elsewhere.c_str(), 1);
  const auto [output, code] = Run("--check-env '" + windir_ + "'");
  EXPECT_EQ(code, 1);
  EXPECT_NE(output.find("Windows directory " + windir_ + "\n"), std::string::npos) << output;
  EXPECT_NE(output.find("LoadStatus 1009\n"), std::string::npos) << output;
}

TEST_F(CheckEnvTest, OtherArgumentsGetTheUsage) {
  const auto [output, code] = Run("--bogus");
  EXPECT_EQ(code, 2);
  EXPECT_NE(output.find("usage:"), std::string::npos);
}

}  // namespace
}  // namespace shell
