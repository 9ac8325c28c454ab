/*
 * Checks what GetEnvVariable makes of a key in an INI file of the Windows directory: the status
 * returned, the value handed back and the message left in the state. The fixture supplies a
 * private Windows directory, the tests write or withhold the INI file in it, and Read passes the
 * fixture's state and value to the call. A missing file or directory leaves the value as it was,
 * whereas an empty or missing key clears it.
 */
#include "shell/env_variable.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "shell_fixture.h"

namespace shell {
namespace {

using testing::ShellTest;

class EnvVariableTest : public ShellTest {
 protected:
  Status Read(const std::string& section, const std::string& key, const std::string& file = "QLTTAX.INI") {
    return GetEnvVariable(state_, section, key, value_, file);
  }
  // A marker that no INI file here contains, so an untouched value can be told from a cleared one.
  std::string value_ = "before";
};

TEST_F(EnvVariableTest, ReturnsWholeValuesOfEveryLength) {
  // The lengths lie on both sides of 128 and go beyond 255, where a fixed buffer would cut the
  // value. Length 1 is the lone slash.
  for (std::size_t length : {1u, 127u, 128u, 255u, 300u, 1000u}) {
    const std::string path = "/" + std::string(length - 1, 'p');
    WriteIni("QLTTAX.INI", "[TOOLKIT]\nTOOLKITEXE=" + path + "\n");
    ASSERT_EQ(Read("toolkit", "TOOLKITEXE"), kSuccess) << length;
    EXPECT_EQ(value_, path) << length;
  }
}

TEST_F(EnvVariableTest, EmptyAndMissingKeysAreNotSet) {
  // The key is empty, absent, or present in a different section; all three must count as not set.
  for (const char* text : {"[TOOLKIT]\nTOOLKITEXE=\n", "[TOOLKIT]\nOTHER=x\n", "[QLTTAX]\nTOOLKITEXE=/x\n"}) {
    WriteIni("QLTTAX.INI", text);
    value_ = "before";
    ASSERT_EQ(Read("toolkit", "TOOLKITEXE"), kKeyEmpty) << text;
    EXPECT_EQ(value_, "");
    EXPECT_EQ(state_.ErrorMessage,
              "Environment variable TOOLKITEXE has not been set.\r\n"
              "Select the Environment option and set the environment variable.");
  }
}

TEST_F(EnvVariableTest, SectionsMatchWithoutRegardToCase) {
  WriteIni("QLTTAX.INI", "[QLTTAX]\nQLTIN=/in\n[TOOLKIT]\nTOOLKITOUT=/out\n");
  ASSERT_EQ(Read("qlttax", "QLTIN"), kSuccess);
  EXPECT_EQ(value_, "/in");
  ASSERT_EQ(Read("toolkit", "toolkitout"), kSuccess);
  EXPECT_EQ(value_, "/out");
}

TEST_F(EnvVariableTest, MissingIniFileLeavesTheValueAlone) {
  ASSERT_EQ(Read("toolkit", "TOOLKITEXE"), kIniFileMissing);
  EXPECT_EQ(value_, "before");
  EXPECT_EQ(state_.ErrorMessage, "Unable to locate INI file: " + windir_ + "/QLTTAX.INI");
}

TEST_F(EnvVariableTest, IniFileNamedByADirectoryIsMissing) {
  // The name exists but is a directory, so checking for existence alone would not be enough.
  MakeDir("windows/QLTTAX.INI");
  EXPECT_EQ(Read("toolkit", "TOOLKITEXE"), kIniFileMissing);
}

TEST_F(EnvVariableTest, WindowsDirectoryThatIsNoDirectory) {
  const std::string file = root_ + "/not-a-directory";
  WriteFile(file, "x");
  // One path is a plain file and the other doesn't exist; either must be reported before any INI
  // file is looked for.
  for (const std::string& windir : {file, root_ + "/absent"}) {
    setenv("WINDIR", windir.c_str(), 1);
    ASSERT_EQ(Read("toolkit", "TOOLKITEXE"), kNoWindowsDirectory) << windir;
    EXPECT_EQ(value_, "before");
    EXPECT_EQ(state_.ErrorMessage,
              "FATAL ERROR: Unable to locate the Windows directory.\r\nConsult your systems administrator.");
  }
}

TEST_F(EnvVariableTest, SuccessLeavesTheLastMessage) {
  WriteIni("QLTTAX.INI", "[TOOLKIT]\nTOOLKITEXE=/exe\n");
  state_.ErrorMessage = "earlier";
  ASSERT_EQ(Read("toolkit", "TOOLKITEXE"), kSuccess);
  // Callers can't take a message as a sign of failure, because success doesn't clear an old one;
  // the status has to be tested.
  EXPECT_EQ(state_.ErrorMessage, "earlier");
}

TEST_F(EnvVariableTest, EveryReadSeesTheFileAsItIsNow) {
  WriteIni("QLTTAX.INI", "[TOOLKIT]\nTOOLKITEXE=/first\n");
  ASSERT_EQ(Read("toolkit", "TOOLKITEXE"), kSuccess);
  // The file changes between two reads of the same key, so a value cached from the first would
  // show up here.
  WriteIni("QLTTAX.INI", "[TOOLKIT]\nTOOLKITEXE=/second\n");
  ASSERT_EQ(Read("toolkit", "TOOLKITEXE"), kSuccess);
  EXPECT_EQ(value_, "/second");
}

}  // namespace
}  // namespace shell
