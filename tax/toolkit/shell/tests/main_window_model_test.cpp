// The main window's load, first activation and commands, through a recording view.
#include "shell/main_window_model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/window.h"
#include "shell_fixture.h"
#include "user_fixture.h"

namespace shell {
namespace {

using C = Command;

// Stands in for the real window: it keeps the last visibility set, counts calls and notes the
// forms opened. form_opens and forms_close are inputs, the answers a test wants the model to get
// from OpenForm and CloseForms.
class RecordingView : public MainWindowView {
 public:
  explicit RecordingView(ShellState& state) : state_(state) {}

  void SetPictureVisible(bool visible) override { picture = visible; }
  void SetToolbarVisible(bool visible) override { toolbar = visible; }
  // Counts up on true and down on false, so 0 after a command means that each busy state was
  // ended.
  void SetBusy(bool busy) override { busy_calls += busy ? 1 : -1; }
  bool OpenForm(const char* name) override {
    // FormMode is copied at the moment of opening; reading it after the command would not show
    // whether it was set in time.
    opened.push_back({name, state_.FormMode});
    return form_opens;
  }
  void ShowSignIn() override { ++sign_ins; }
  void ShowAbout() override { ++abouts; }
  bool CloseForms() override {
    ++close_requests;
    return forms_close;
  }
  void EndProgram() override { ended = true; }
  void CommandsChanged() override {}
  void HoverChanged() override {}

  struct Opened {
    std::string form;
    int16_t mode_seen;
  };
  bool picture = true;
  bool toolbar = true;
  int busy_calls = 0;
  std::vector<Opened> opened;
  bool form_opens = true;
  int sign_ins = 0;
  int abouts = 0;
  int close_requests = 0;
  bool forms_close = true;
  bool ended = false;

 private:
  // A reference, so the state has to outlive the view.
  ShellState& state_;
};

// Wires a model to a recording view and window over the fixture's state. view_ is declared before
// model_ because the model's constructor is given the view, and members are built in order of
// declaration.
class MainWindowModelTest : public testing::ShellTest {
 protected:
  MainWindowModelTest() : view_(state_), model_(state_, view_, [](std::string_view) { return true; }) {
    // Runs after model_ is constructed, so the configuration and the main window are in place for
    // Load but not for the model's constructor.
    ConfigureAll();
    state_.MainWindow = &window_;
  }

  // Load comes first, as in a real start: its findings are shown or acted on by the first
  // Activate.
  void Start(ScreenSize screen = {1024, 768}) {
    model_.Load(&screen);
    model_.Activate();
  }

  platform::RecordingWindow window_;
  RecordingView view_;
  MainWindowModel model_;
};

TEST_F(MainWindowModelTest, PasswordSecurityOnShowsTheSignInWithOnlyExitOpen) {
  // The last argument is what differs between this test and the next: true leads to the sign-in,
  // false to a window that is open at once.
  testing::WriteUsers({testing::Administrator("admin", "Secret1", true)});
  // No screen size is given here, and that alone causes no message: the box list is still empty
  // after Activate.
  model_.Load(nullptr);
  EXPECT_FALSE(view_.picture);
  model_.Activate();
  EXPECT_EQ(view_.sign_ins, 1);
  EXPECT_FALSE(view_.picture);
  EXPECT_TRUE(window_.boxes().empty());
  EXPECT_FALSE(model_.commands().runnable(C::Security));
  EXPECT_TRUE(model_.commands().runnable(C::Exit));
  // Run has to check the command itself, as a caller may not have looked at runnable() first.
  model_.Run(C::Security);  // refused however it is reached
  EXPECT_TRUE(view_.opened.empty());

  // Load has filled UserRecs from the password file; handing the administrator's record to
  // SignedIn brings back the picture and opens the commands.
  model_.SignedIn(state_.UserRecs[0]);
  EXPECT_TRUE(view_.picture);
  EXPECT_TRUE(model_.commands().runnable(C::Security));

  model_.Activate();  // back from a child form: nothing again
  EXPECT_EQ(view_.sign_ins, 1);
}

TEST_F(MainWindowModelTest, PasswordSecurityOffRunsFreely) {
  testing::WriteUsers({testing::Administrator("admin", "Secret1", false)});
  Start();
  EXPECT_EQ(view_.sign_ins, 0);
  EXPECT_TRUE(view_.picture);
  EXPECT_TRUE(state_.Display1024x768);
  EXPECT_TRUE(model_.commands().runnable(C::Security));
  EXPECT_TRUE(model_.commands().runnable(C::LoadCounty));
}

TEST_F(MainWindowModelTest, AFailedCheckIsShownOnceAndRestricts) {
  struct Case {
    const char* what;
    bool remove_tax_ini;
    bool write_users;
    Status status;
    bool environment;
    bool security;
    const char* message_head;
  };
  // The two failures leave opposite ways out. Without the INI file, Environment stays open and
  // Security is shut; without the password file, Security stays open and Environment is shut.
  const Case cases[] = {
      {"QLTTAX.INI missing", true, true, kIniFileMissing, true, false, "Unable to locate the INI file QLTTAX.INI."},
      {"no password file", false, false, kNoPasswordFile, false, true, "Password file does not exist. "},
  };
  for (const Case& c : cases) {
    // Written again for each row, because the row before may have deleted the INI file.
    ConfigureAll();
    if (c.write_users) testing::WriteUsers({testing::Administrator("admin", "Secret1", true)});
    else unlink((dirs_["TOOLKITEXE"] + "/tkofnisu").c_str());
    if (c.remove_tax_ini) unlink((windir_ + "/QLTTAX.INI").c_str());
    // Window, state, view and model are new for each row, so that boxes and load status do not
    // carry over. The state is declared before the view and model that refer to it, and is
    // therefore destroyed after them.
    platform::RecordingWindow window;
    ShellState state;
    state.MainWindow = &window;
    RecordingView view(state);
    MainWindowModel model(state, view, [](std::string_view) { return true; });
    const ScreenSize screen{800, 600};
    model.Load(&screen);
    model.Activate();
    // The second activation must add nothing: one box is expected in all, and no sign-in.
    model.Activate();
    EXPECT_EQ(model.load_status(), c.status) << c.what;
    ASSERT_EQ(window.boxes().size(), 1u) << c.what;
    EXPECT_EQ(window.boxes()[0].text.rfind(c.message_head, 0), 0u) << c.what << ": " << window.boxes()[0].text;
    EXPECT_EQ(window.boxes()[0].caption, "Toolkit");
    EXPECT_EQ(window.boxes()[0].style, 16u);
    EXPECT_TRUE(view.picture) << c.what;
    EXPECT_FALSE(view.ended) << c.what;
    EXPECT_EQ(view.sign_ins, 0) << c.what;
    EXPECT_EQ(model.commands().runnable(C::Environment), c.environment) << c.what;
    EXPECT_EQ(model.commands().runnable(C::Security), c.security) << c.what;
    // A sample of the commands that stay shut in both cases; About, checked below, stays open in
    // both.
    for (C shut : {C::Domica, C::LoadFiles, C::ProdConv, C::ReportCounty}) {
      EXPECT_FALSE(model.commands().runnable(shut)) << c.what << ": " << CommandOf(shut).name;
    }
    EXPECT_TRUE(model.commands().runnable(C::About)) << c.what;
    EXPECT_TRUE(state.Display800x600) << c.what;
  }
}

// Unlike the failures above, which leave the window up with fewer commands, this one ends the
// program. The 800 by 600 screen used there is accepted.
TEST_F(MainWindowModelTest, ATooSmallDisplayEndsTheProgramAfterItsMessage) {
  Start({640, 480});
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text,
            "Ombrel Toolkit is designed to run on a display of\r\n800 by 600 or 1024 by 768 pixels or larger.\r\n"
            "This display is set to 640 by 480 .");
  EXPECT_TRUE(view_.ended);
}

TEST_F(MainWindowModelTest, NoAdministratorIsReportedAtTheFirstActivation) {
  // The password file exists and can be read but holds only an ordinary user, which is a different
  // failure from having no file.
  testing::WriteUsers({testing::OrdinaryUser("clerk", "pw1")});
  Start();
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text.rfind("Unable to find required Toolkit administrator record", 0), 0u);
  EXPECT_FALSE(model_.commands().runnable(C::Domica));
  EXPECT_FALSE(model_.commands().runnable(C::LoadFiles));
  EXPECT_FALSE(model_.commands().runnable(C::ReportJurisdictionCodes));
}

TEST_F(MainWindowModelTest, CommandsSetTheModeBeforeTheFormLoads) {
  testing::WriteUsers({testing::Administrator("admin", "Secret1", false)});
  Start();
  // Goes through the command table itself, so a new entry that opens a form is covered without a
  // change here.
  for (const CommandEntry& entry : Commands()) {
    if (entry.action != CommandAction::open_form) continue;
    view_.opened.clear();
    // The previous command hid both; they are shown again so that the checks below prove this
    // command hid them.
    view_.picture = view_.toolbar = true;
    // 77 is a marker: an entry with kModeUnchanged must let the form see 77, and any other entry
    // must have replaced it with its own mode.
    state_.FormMode = 77;
    model_.Run(entry.id);
    ASSERT_EQ(view_.opened.size(), 1u) << entry.name;
    EXPECT_EQ(view_.opened[0].form, entry.form);
    EXPECT_EQ(view_.opened[0].mode_seen, entry.mode == kModeUnchanged ? 77 : entry.mode) << entry.name;
    EXPECT_FALSE(view_.picture);
    EXPECT_FALSE(view_.toolbar);
    EXPECT_EQ(view_.busy_calls, 0);
    // Running Domica shuts its own command; it is opened again so that the remaining entries run
    // from the same starting state.
    if (entry.id == C::Domica) model_.EnableNexusCommand();
  }
}

TEST_F(MainWindowModelTest, TheReportOpenersSetTheKindBeforeTheFormLoads) {
  testing::WriteUsers({testing::Administrator("admin", "Secret1", false)});
  Start();
  // The kind passed in is expected unchanged as the FormMode that the reports form sees, for
  // example 112 in and 112 seen.
  for (const int16_t kind : {111, 112, 114, 126}) {
    view_.opened.clear();
    view_.picture = view_.toolbar = true;
    model_.OpenReportForm(kind);
    ASSERT_EQ(view_.opened.size(), 1u) << kind;
    EXPECT_EQ(view_.opened[0].form, kReportsForm);
    EXPECT_EQ(view_.opened[0].mode_seen, kind);
    EXPECT_FALSE(view_.picture);
    EXPECT_FALSE(view_.toolbar);
    EXPECT_EQ(view_.busy_calls, 0);
  }
}

TEST_F(MainWindowModelTest, TheNexusCommandStaysShutWhileItsFormIsOpen) {
  testing::WriteUsers({testing::Administrator("admin", "Secret1", false)});
  Start();
  model_.Run(C::Domica);
  EXPECT_FALSE(model_.commands().runnable(C::Domica));
  // The second run is refused while the form is open, so the list of opened forms stays at 1.
  model_.Run(C::Domica);
  EXPECT_EQ(view_.opened.size(), 1u);
  // What the form's closing has to do: these two calls together bring back the picture, the
  // toolbar and the command.
  model_.ShowPictures();
  model_.EnableNexusCommand();
  EXPECT_TRUE(view_.picture);
  EXPECT_TRUE(view_.toolbar);
  EXPECT_TRUE(model_.commands().runnable(C::Domica));
}

TEST_F(MainWindowModelTest, AFormThatDidNotOpenLeavesTheWindowAsItWas) {
  testing::WriteUsers({testing::Administrator("admin", "Secret1", false)});
  Start();
  // OpenForm still records the attempt but returns false. The model must then leave picture,
  // toolbar and command usable, since no form exists whose closing would restore them.
  view_.form_opens = false;
  model_.Run(C::Domica);
  EXPECT_TRUE(view_.picture);
  EXPECT_TRUE(view_.toolbar);
  EXPECT_TRUE(model_.commands().runnable(C::Domica));
}

TEST_F(MainWindowModelTest, ExitAsksTheFormsFirstAndEndsWithTheReminder) {
  testing::WriteUsers({testing::Administrator("admin", "Secret1", false)});
  Start();
  // With this flag set, leaving the program shows the reminder about the updated files.
  state_.NexusFilesUpdated = 1;
  // A form that refuses to close stops the exit: the program goes on, and the reminder is held
  // back until an exit that succeeds.
  view_.forms_close = false;
  model_.Run(C::Exit);
  EXPECT_EQ(view_.close_requests, 1);
  EXPECT_FALSE(view_.ended);
  EXPECT_TRUE(window_.boxes().empty());

  view_.forms_close = true;
  // The refusal leaves nothing behind, so the same command asks the forms again and this time runs
  // to the end with a single box.
  model_.Run(C::Exit);
  EXPECT_TRUE(view_.ended);
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text.rfind("The Domica  files were updated.", 0), 0u);
}

TEST_F(MainWindowModelTest, AboutHidesThePictureUntilItCloses) {
  testing::WriteUsers({testing::Administrator("admin", "Secret1", false)});
  Start();
  model_.Run(C::About);
  EXPECT_EQ(view_.abouts, 1);
  EXPECT_FALSE(view_.picture);
  // The picture does not return when ShowAbout returns; the model waits to be told through
  // AboutClosed.
  model_.AboutClosed();
  EXPECT_TRUE(view_.picture);
}

}  // namespace
}  // namespace shell
