/*
 * Runs RunStartupChecks against real directories, INI files and a password file, and pins down
 * where it stops. The display size is judged first, then the settings, with TOOLKITEXE ahead of
 * QLTIN, and a complete setup gets as far as the password file and its administrator record. Each
 * stop is seen through the returned StartupOutcome and the message left in the shared state_. The
 * fixture starts from a complete configuration, and a test then breaks the part it is about.
 */
#include "shell/startup_checks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "shell/password_file.h"
#include "shell_fixture.h"

namespace shell {
namespace {

using testing::ShellTest;

// This text and kIniAdvice differ only in where the line breaks: here after "environment", there
// before it. The messages are compared exactly, so the two cannot be merged.
const char* const kDirectoryAdvice =
    "\r\nSelect the Environment option and define a path for each environment \r\n"
    "variable. Save the settings. Then exit and restart the Toolkit.";
const char* const kIniAdvice =
    "\r\nSelect the Environment option and define a path for each \r\n"
    "environment variable. Save the settings. Then exit and restart the Toolkit.";

class StartupChecksTest : public ShellTest {
 protected:
  // ConfigureAll writes no password file, so a test that should get past that check has to call
  // WriteAdministrator as well.
  StartupChecksTest() { ConfigureAll(); }

  StartupOutcome Run(ScreenSize screen = {1024, 768}) { return RunStartupChecks(state_, &screen); }

  // Writes a password file with one user in it. The default of -1 marks an administrator, and 0
  // gives a file that exists but has none. A failed ASSERT_EQ in here ends this helper, not the
  // calling test.
  void WriteAdministrator(int16_t admin = -1) {
    UserRec user;
    user.InUse = 1;
    user.IsAdministrator = admin;
    user.UserName = "ADMIN";
    state_.UserRecs = {user};
    ASSERT_EQ(WritePasswordFile(state_), kSuccess);
  }
};

TEST_F(StartupChecksTest, AllPassing) {
  WriteAdministrator();
  // Start from values the checks must change, so that 100 and false afterwards show a real reset.
  state_.FormMode = 105;
  state_.MainWindowActivated = true;
  const StartupOutcome outcome = Run();
  EXPECT_EQ(outcome.LoadStatus, kSuccess) << state_.ErrorMessage;
  EXPECT_EQ(outcome.commands, OpenCommands::unchanged);
  EXPECT_FALSE(outcome.UnloadAfterMessage);
  EXPECT_EQ(state_.FormMode, 100);
  EXPECT_FALSE(state_.MainWindowActivated);
  // The style is set even when no message is due.
  EXPECT_EQ(state_.MessageStyle, 16);
  EXPECT_EQ(state_.HelpFile, dirs_["TOOLKITEXE"] + "/tkthelp.hlp");
}

TEST_F(StartupChecksTest, DisplaySizes) {
  WriteAdministrator();
  // Both dimensions have to reach a size for it to count. 1023 by 768 and 1024 by 767 each miss
  // the large size by one pixel and are treated as small, and 799 by 600 and 800 by 599 miss the
  // small one and are refused.
  struct Case {
    ScreenSize screen;
    Status status;
    bool small;
    bool large;
  } cases[] = {
      {{799, 600}, kFailure, false, false},  {{800, 599}, kFailure, false, false},
      {{640, 480}, kFailure, false, false},  {{800, 600}, kSuccess, true, false},
      {{1023, 768}, kSuccess, true, false},  {{1024, 767}, kSuccess, true, false},
      {{1024, 768}, kSuccess, false, true},  {{1280, 1024}, kSuccess, false, true},
      {{3840, 2160}, kSuccess, false, true},
  };
  for (const Case& c : cases) {
    // Both flags start as true, so an expected false proves that the checks cleared it rather than
    // left it alone.
    state_.Display800x600 = state_.Display1024x768 = true;
    const StartupOutcome outcome = Run(c.screen);
    const std::string size = std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
    EXPECT_EQ(outcome.LoadStatus, c.status) << size;
    EXPECT_EQ(outcome.UnloadAfterMessage, c.status == kFailure) << size;
    EXPECT_EQ(state_.Display800x600, c.small) << size;
    EXPECT_EQ(state_.Display1024x768, c.large) << size;
  }
}

TEST_F(StartupChecksTest, TooSmallADisplayIsRefusedBeforeAnySetting) {
  // With the INI file gone as well, a check that read the settings first would report
  // kIniFileMissing instead.
  unlink((windir_ + "/QLTTAX.INI").c_str());
  const StartupOutcome outcome = Run({799, 600});
  EXPECT_EQ(outcome.LoadStatus, kFailure);
  EXPECT_TRUE(outcome.UnloadAfterMessage);
  EXPECT_EQ(outcome.commands, OpenCommands::unchanged);
  // The width and height in the last line are the ones passed to Run, and the blank before the
  // final full stop is part of the text.
  EXPECT_EQ(state_.ErrorMessage,
            "Ombrel Toolkit is designed to run on a display of\r\n"
            "800 by 600 or 1024 by 768 pixels or larger.\r\n"
            "This display is set to 799 by 600 .");
}

TEST_F(StartupChecksTest, MissingQLTTAXIni) {
  unlink((windir_ + "/QLTTAX.INI").c_str());
  const StartupOutcome outcome = Run();
  EXPECT_EQ(outcome.LoadStatus, kIniFileMissing);
  EXPECT_EQ(outcome.commands, OpenCommands::environment_only);
  EXPECT_EQ(state_.ErrorMessage, std::string("Unable to locate the INI file QLTTAX.INI.") + kIniAdvice);
  // The help path is built from TOOLKITEXE, which cannot be read without this file.
  EXPECT_EQ(state_.HelpFile, "");
}

TEST_F(StartupChecksTest, QLTINMissingAfterTOOLKITEXEPassed) {
  // The later keys are wrong too; the checks stop at the first.
  WriteConfiguration({{"QLTIN", root_ + "/absent"}, {"QLTOUT", ""}, {"ZIPIN", ""}});
  const StartupOutcome outcome = Run();
  EXPECT_EQ(outcome.LoadStatus, kKeyEmpty);
  EXPECT_EQ(outcome.commands, OpenCommands::environment_only);
  EXPECT_EQ(state_.ErrorMessage, std::string("Unable to locate QLTIN directory.") + kDirectoryAdvice);
  // The help file is already set although the checks stopped at QLTIN, which shows that TOOLKITEXE
  // was handled before it.
  EXPECT_EQ(state_.HelpFile, dirs_["TOOLKITEXE"] + "/tkthelp.hlp");
}

TEST_F(StartupChecksTest, MissingQLTZIPIniAfterTheTaxKeys) {
  unlink((windir_ + "/QLTZIP.INI").c_str());
  const StartupOutcome outcome = Run();
  EXPECT_EQ(outcome.LoadStatus, kIniFileMissing);
  EXPECT_EQ(outcome.commands, OpenCommands::environment_only);
  EXPECT_EQ(state_.ErrorMessage, std::string("Unable to locate the INI file QLTZIP.INI.") + kIniAdvice);
}

TEST_F(StartupChecksTest, EachDirectoryKeyEmptyOrNamingNoDirectory) {
  const std::string file = root_ + "/plain-file";
  WriteFile(file, "x");
  for (const char* key : {"TOOLKITEXE", "QLTIN", "QLTOUT", "QLTTEMP", "QLTAUDIT", "TOOLKITOUT", "ZIPIN", "ZIPOUT",
                          "ZIPTEMP"}) {
    // An empty value, a path that does not exist and a path to a plain file all end in the same
    // status and message.
    for (const std::string& value : {std::string(), root_ + "/absent", file}) {
      // Both files are written again from dirs_, so the key broken in the previous pass is whole
      // again and just one key is wrong at a time.
      WriteConfiguration({{key, value}});
      const StartupOutcome outcome = Run();
      EXPECT_EQ(outcome.LoadStatus, kKeyEmpty) << key << "=" << value;
      EXPECT_EQ(outcome.commands, OpenCommands::environment_only);
      EXPECT_EQ(state_.ErrorMessage, std::string("Unable to locate ") + key + " directory." + kDirectoryAdvice);
    }
  }
}

TEST_F(StartupChecksTest, NoPasswordFileOpensOnlySecurity) {
  const StartupOutcome outcome = Run();
  EXPECT_EQ(outcome.LoadStatus, kNoPasswordFile);
  EXPECT_EQ(outcome.commands, OpenCommands::security_only);
  // rfind with position 0 compares the beginning of the message only.
  EXPECT_EQ(state_.ErrorMessage.rfind("Password file does not exist. \r\n", 0), 0u);
}

TEST_F(StartupChecksTest, PasswordFileWithoutAdministrator) {
  // The file is found this time but holds no administrator, so the status is kFailure and the menu
  // commands stay unchanged, unlike the missing file, which opens the security command.
  WriteAdministrator(0);
  const StartupOutcome outcome = Run();
  EXPECT_EQ(outcome.LoadStatus, kFailure);
  EXPECT_EQ(outcome.commands, OpenCommands::unchanged);
  EXPECT_EQ(state_.ErrorMessage.rfind("Unable to find required Toolkit administrator record", 0), 0u);
}

TEST_F(StartupChecksTest, WithoutADisplayTheSettingsAreStillChecked) {
  // A null screen skips the size check and leaves both display flags false. The run still goes on
  // through the settings to the missing password file.
  const StartupOutcome outcome = RunStartupChecks(state_, nullptr);
  EXPECT_EQ(outcome.LoadStatus, kNoPasswordFile);
  EXPECT_FALSE(state_.Display800x600);
  EXPECT_FALSE(state_.Display1024x768);
}

TEST(GetWorkAreaTest, GrowsToTheWorkAreaAtTheCorner) {
  // Forms are in units of 15 to the pixel and work areas in pixels. In the first case the width is
  // 1024 * 15 = 15360, but the height 728 * 15 = 10920 is less than the form's 11520, so the form
  // keeps its own. In the third the size is 1064 - 40 = 1024 by 798 - 30 = 768 pixels, and the
  // form still goes to 0, 0.
  struct Case {
    FormBounds form;
    WorkArea area;
    FormBounds expected;
  } cases[] = {
      // The main window at screen size stays at screen size.
      {{100, 50, 15360, 11520}, {0, 0, 1024, 728}, {0, 0, 15360, 11520}},
      // A smaller form grows to the work area.
      {{10, 10, 3000, 2000}, {0, 0, 800, 560}, {0, 0, 12000, 8400}},
      // The work area need not start at the corner.
      {{0, 0, 100, 100}, {40, 30, 1064, 798}, {0, 0, 15360, 11520}},
  };
  for (const Case& c : cases) {
    const FormBounds got = GetWorkArea(c.form, c.area, 15, 15);
    EXPECT_DOUBLE_EQ(got.left, c.expected.left);
    EXPECT_DOUBLE_EQ(got.top, c.expected.top);
    EXPECT_DOUBLE_EQ(got.width, c.expected.width);
    EXPECT_DOUBLE_EQ(got.height, c.expected.height);
  }
}

}  // namespace
}  // namespace shell
