// The Exit command's reminder about updated nexus and product code conversion files.
#include "shell/exit_reminder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/window.h"
#include "shell_fixture.h"

namespace shell {
namespace {

class ExitReminderTest : public testing::ShellTest {
 protected:
  // The settings are complete by default, so a test gets a failed read only by breaking them, and
  // boxes go to the recorded main window.
  ExitReminderTest() {
    ConfigureAll();
    state_.MainWindow = &window_;
  }
  platform::RecordingWindow window_;
};

TEST_F(ExitReminderTest, NothingChangedMeansNoReminderAndNoRead) {
  // With the INI file gone, reading a setting would fail and show a box. No box therefore means
  // that the flags were looked at first and no setting was read.
  unlink((windir_ + "/QLTTAX.INI").c_str());
  EXPECT_FALSE(ExitReminder(state_));
  EXPECT_TRUE(window_.boxes().empty());
}

TEST_F(ExitReminderTest, TheTextNamesWhatWasUpdated) {
  // The double blank before "files" and the blank after the line break are part of the exact text
  // compared.
  const std::string tail = "files were updated.\r\n Please be sure to update the files in the Ombrel QLTOUT directory.";
  struct Case {
    int16_t nexus;
    int16_t prod_conv;
    std::string text;
  };
  const Case cases[] = {
      {1, 0, "The Domica  " + tail},
      {0, 1, "The Product code conversion  " + tail},
      {1, 1, "The Domica and Product code conversion  " + tail},
  };
  for (const Case& c : cases) {
    state_.NexusFilesUpdated = c.nexus;
    state_.ProdConvFilesUpdated = c.prod_conv;
    // value_or turns a missing reminder into a plain mismatch with "none" instead of an access to
    // an empty optional.
    EXPECT_EQ(ExitReminder(state_).value_or("none"), c.text);
  }
  ShowExitReminder(state_);
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].caption, "Toolkit");
  EXPECT_EQ(window_.boxes()[0].style, platform::MB_ICONINFORMATION);
}

TEST_F(ExitReminderTest, OneDirectoryUnderTwoNamesNeedsNoReminder) {
  state_.NexusFilesUpdated = 1;
  ASSERT_EQ(symlink(dirs_["QLTOUT"].c_str(), (root_ + "/link").c_str()), 0);
  // The two settings differ as text, through the link and the slash at the end, but lead to one
  // directory. Comparing the strings would give a needless reminder.
  WriteConfiguration({{"TOOLKITOUT", root_ + "/link/"}});
  EXPECT_FALSE(ExitReminder(state_));
}

TEST_F(ExitReminderTest, TwoDirectoriesOfOneNameAreStillTwo) {
  state_.ProdConvFilesUpdated = 1;
  const std::string a = MakeDir("a/out");
  const std::string b = MakeDir("b/out");
  // Both paths end in "out", so comparing last names would wrongly suppress the reminder. The text
  // uses that last part of QLTOUT's path, hence "Ombrel out directory".
  WriteConfiguration({{"QLTOUT", a}, {"TOOLKITOUT", b}});
  EXPECT_EQ(ExitReminder(state_).value_or("none"),
            "The Product code conversion  files were updated.\r\n Please be sure to update the files in the Ombrel "
            "out directory.");
}

TEST_F(ExitReminderTest, FailedReadsAreShownAndTheCommandGoesOn) {
  state_.NexusFilesUpdated = 1;
  state_.MessageStyle = 16;
  // Each empty setting fails on its own and shows its own box, which makes two. The reminder is
  // still built, with nothing where the directory's name would stand, so two blanks meet before
  // "directory".
  WriteConfiguration({{"QLTOUT", ""}, {"TOOLKITOUT", ""}});
  EXPECT_EQ(ExitReminder(state_).value_or("none"),
            "The Domica  files were updated.\r\n Please be sure to update the files in the Ombrel  directory.");
  ASSERT_EQ(window_.boxes().size(), 2u);
  EXPECT_EQ(window_.boxes()[0].text,
            "Environment variable QLTOUT has not been set.\r\nSelect the Environment option and set the environment "
            "variable.");
  EXPECT_EQ(window_.boxes()[1].caption, "Toolkit");
}

}  // namespace
}  // namespace shell
