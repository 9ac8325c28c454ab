/*
 * Runs the help launcher against a small shell script in place of the real viewer and compares the
 * arguments the script wrote to a file. Settings reach the code through environment variables and
 * a QLTTAX.INI in the fixture's Windows directory, so a test sets these up before it calls
 * ShowHelpTopics or ShowHelpTopic. Failures are observed as message boxes on a RecordingWindow
 * reached through state_.MainWindow. As the viewer runs on its own, success is checked by waiting
 * for its record file.
 */
#include "shell/help_topics.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "shell_fixture.h"

namespace shell {
namespace {

using testing::ShellTest;

// Points the viewer variable at the script for the length of one test. The environment belongs to
// the whole process, so the destructor takes the variable out again for the tests that follow.
class HelpTopicsTest : public ShellTest {
 protected:
  HelpTopicsTest() {
    // The stand-in viewer records how many arguments it got and the first one, then renames
    // its record into place so that a reader never sees half of it.
    viewer_ = root_ + "/viewer";
    // Has to stay viewer_ plus ".out", since the script derives the name from its own path as
    // $0.out.
    record_ = root_ + "/viewer.out";
    WriteFile(viewer_, "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
    chmod(viewer_.c_str(), 0755);
    setenv(kHelpViewerVariable, viewer_.c_str(), 1);
    state_.MainWindow = &main_window_;
  }
  ~HelpTopicsTest() override { unsetenv(kHelpViewerVariable); }

  // The viewer runs detached, so its record appears in its own time.
  std::string WaitForRecord() {
    // 6000 waits of 10 ms give the viewer about a minute. After that the file is read anyway, and
    // the caller's comparison decides the outcome.
    for (int i = 0; i < 6000 && access(record_.c_str(), F_OK) != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReadFile(record_);
  }

  std::string viewer_;
  std::string record_;
  platform::RecordingWindow main_window_;
};

TEST_F(HelpTopicsTest, StartsTheViewerWithTheHelpFileAsItsOneArgument) {
  // Blanks and shell characters reach the viewer as they are: no shell stands in between.
  const std::string exe = MakeDir("tool kit; echo $HOME");
  WriteIni("QLTTAX.INI", "[TOOLKIT]\nTOOLKITEXE=" + exe + "\n");
  ShowHelpTopics(state_);
  EXPECT_EQ(WaitForRecord(), "1\n" + exe + "/tkthelp.hlp");
  EXPECT_TRUE(main_window_.boxes().empty());
}

TEST_F(HelpTopicsTest, AFormsTopicGoesToTheTopicViewerElseTheHelpFileOpens) {
  const std::string exe = MakeDir("exe");
  WriteIni("QLTTAX.INI", "[TOOLKIT]\nTOOLKITEXE=" + exe + "\n");
  // The same stand-in records the topic viewer's two arguments.
  WriteFile(viewer_, "#!/bin/sh\nprintf '%s\\n%s\\n%s' \"$#\" \"$1\" \"$2\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
  // In the record the first line is the argument count. With the topic viewer the count is 2 and
  // the topic, 15, is the third line. With the plain viewer $2 is empty, so the record stops right
  // after the second newline.
  struct Case {
    const char* what;
    bool topic_viewer;
    std::string record;
  } cases[] = {
      {"a topic viewer", true, "2\n" + exe + "/tkthelp.hlp\n15"},
      {"none: the help file as the Help button opens it", false, "1\n" + exe + "/tkthelp.hlp\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous row's record has to go first, or WaitForRecord would find it at once and return
    // the old text.
    unlink(record_.c_str());
    if (c.topic_viewer) {
      setenv(kHelpTopicViewerVariable, viewer_.c_str(), 1);
    } else {
      unsetenv(kHelpTopicViewerVariable);
    }
    ShowHelpTopic(state_, 15);
    EXPECT_EQ(WaitForRecord(), c.record);
  }
  // The fixture's destructor clears only kHelpViewerVariable, so this one is cleared here.
  unsetenv(kHelpTopicViewerVariable);
  EXPECT_TRUE(main_window_.boxes().empty());
}

// A variable set to an empty string counts the same as one that is not set.
TEST_F(HelpTopicsTest, DefaultViewer) {
  unsetenv(kHelpViewerVariable);
  EXPECT_EQ(HelpViewer(), "xdg-open");
  setenv(kHelpViewerVariable, "", 1);
  EXPECT_EQ(HelpViewer(), "xdg-open");
}

TEST_F(HelpTopicsTest, FailuresShowACriticalBoxTitledHelp) {
  struct Case {
    const char* name;
    const char* ini;  // null: no QLTTAX.INI
    std::string message;
  } cases[] = {
      {"no INI file", nullptr, "FATAL ERROR: Unable to locate INI file QLTTAX.INI."},
      {"no TOOLKIT section", "[QLTTAX]\nQLTIN=/in\n",
       "FATAL ERROR: No path has been set to the environment variable TOOLKITEXE.\r\n"
       "Go to the environment option and assign a path to the variable."},
  };
  for (const Case& c : cases) {
    platform::RecordingWindow window;
    // The answer queued here is the one expected back in state_.MessageAnswer below.
    window.script_answers({platform::IDOK});
    state_.MainWindow = &window;
    // Each row starts without the file, so the null row really has none and the second row sees
    // only its own text.
    unlink((windir_ + "/QLTTAX.INI").c_str());
    if (c.ini) WriteIni("QLTTAX.INI", c.ini);
    ShowHelpTopics(state_);
    ASSERT_EQ(window.boxes().size(), 1u) << c.name;
    EXPECT_EQ(window.boxes()[0].text, c.message) << c.name;
    EXPECT_EQ(window.boxes()[0].caption, "Help");
    EXPECT_EQ(window.boxes()[0].style, 16u);
    EXPECT_EQ(state_.MessageStyle, 16);
    EXPECT_EQ(state_.ErrorMessage, c.message);
    EXPECT_EQ(state_.MessageAnswer, platform::IDOK);
  }
}

TEST_F(HelpTopicsTest, MissingWindowsDirectoryShowsTheReadersMessage) {
  // A path under root_ that is never created, so the lookup fails before there is an INI file to
  // look for.
  setenv("WINDIR", (root_ + "/absent").c_str(), 1);
  ShowHelpTopics(state_);
  ASSERT_EQ(main_window_.boxes().size(), 1u);
  EXPECT_EQ(main_window_.boxes()[0].text,
            "FATAL ERROR: Unable to locate the Windows directory.\r\nConsult your systems administrator.");
}

TEST_F(HelpTopicsTest, ViewerThatCannotStartIsReported) {
  WriteIni("QLTTAX.INI", "[TOOLKIT]\nTOOLKITEXE=" + MakeDir("exe") + "\n");
  const std::string not_executable = root_ + "/plain";
  WriteFile(not_executable, "#!/bin/sh\n");
  // Two ways to fail: a command name that cannot be found, and a file that exists but is not made
  // executable, unlike the fixture's script, which gets chmod 0755.
  for (const std::string& viewer : {std::string("no-such-viewer-anywhere"), not_executable}) {
    platform::RecordingWindow window;
    state_.MainWindow = &window;
    setenv(kHelpViewerVariable, viewer.c_str(), 1);
    ShowHelpTopics(state_);
    ASSERT_EQ(window.boxes().size(), 1u) << viewer;
    // rfind with position 0 matches only at the start of the text, so the reason that follows the
    // line break is left open.
    EXPECT_EQ(window.boxes()[0].text.rfind("Unable to start the help viewer " + viewer + ".\r\n", 0), 0u)
        << window.boxes()[0].text;
    EXPECT_EQ(window.boxes()[0].caption, "Help");
  }
}

}  // namespace
}  // namespace shell
