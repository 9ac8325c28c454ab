// User maintenance through its widgets: the name and password boxes' rule, typed and pasted, and
// a new user added by typing and clicking.
#include "password_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "shell/password_file.h"
#include "shell/user_lookup.h"
#include "user_fixture.h"
#include "widget_fixture.h"

namespace shell_qt {
namespace {

// Stands in for the main window: it hands the form the fixture's shell state and drops the
// requests meant for a main window. It keeps a reference, so the state must outlive it.
class NoMainWindow : public shell::FormHost {
 public:
  explicit NoMainWindow(shell::ShellState& state) : state_(state) {}
  shell::ShellState& state() override { return state_; }
  void ShowMainPictures() override {}
  void EnableNexusCommand() override {}
  void RequestExit() override {}

 private:
  shell::ShellState& state_;
};

class PasswordWindowTest : public testing::WidgetTest {
 protected:
  // state_ belongs to the base class and so exists before host_ binds to it. The user file is
  // written here, before a test builds its form, so each test starts with one administrator.
  PasswordWindowTest() : host_(state_) {
    ConfigureAll();
    shell::testing::WriteUsers({shell::testing::Administrator("admin", "Secret1", true)});
  }
  NoMainWindow host_;
};

TEST_F(PasswordWindowTest, NameAndPasswordBoxesTakeLettersAndDigitsUpToEight) {
  PasswordWindow form(host_);
  form.show();
  // The name box is read-only until New is pressed, so typing into it would have no effect without
  // this click.
  QTest::mouseClick(form.new_button(), Qt::LeftButton);
  Settle();
  for (const std::string& fault : shell_qt::testing::LayoutFaultsOpened(&form)) ADD_FAILURE() << fault;

  QLineEdit* name = form.user_name();
  QTest::keyClicks(name, "ab-c_d e9XYZ12345");
  // The hyphen, underscore and blank are dropped as they are typed, leaving abcde9XYZ12345, and
  // the box stops taking characters at the eighth.
  EXPECT_EQ(name->text(), "abcde9XY");
  for (QLineEdit* box : {form.user_name(), form.password(), form.confirmation()}) {
    box->clear();
    // A paste with a wrong character is refused as a whole: "pa-ss" leaves the box empty and is
    // not trimmed to "pass". The box is cleared first so that leftover text cannot hide this.
    QApplication::clipboard()->setText("pa-ss");
    box->paste();
    EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    QApplication::clipboard()->setText("Pass12");
    box->paste();
    EXPECT_EQ(box->text(), "Pass12") << box->objectName().toStdString();
  }
  EXPECT_EQ(form.password()->echoMode(), QLineEdit::Password);
}

TEST_F(PasswordWindowTest, AUserAddedThroughTheWidgetsCanSignIn) {
  PasswordWindow form(host_);
  form.show();
  Settle();
  EXPECT_TRUE(form.user_name()->isReadOnly());  // an existing name cannot be edited
  EXPECT_FALSE(form.save_action()->isEnabled());
  QTest::mouseClick(form.new_button(), Qt::LeftButton);
  EXPECT_TRUE(form.cancel_new_button()->isVisible());
  EXPECT_FALSE(form.new_button()->isVisible());
  // While a user is being added, the menu's New item serves as Cancel, in step with the button
  // that takes the New button's place.
  EXPECT_EQ(form.menu_new_action()->text(), "&Cancel");
  EXPECT_TRUE(form.user()->isChecked());
  EXPECT_FALSE(form.administrator()->isEnabled());
  QTest::keyClicks(form.user_name(), "clerk");
  QTest::keyClicks(form.password(), "pw1");
  QTest::keyClicks(form.confirmation(), "pw1");
  // This box is the right that comes back from the file as Rights[3] at the end of the test.
  form.check(shell::MaintenanceCheck::domica)->click();
  EXPECT_TRUE(form.check(shell::MaintenanceCheck::domica)->isChecked());
  form.save_action()->trigger();
  Settle();
  // No answers were scripted, so answerer_ pressed the box's default button and kept its text.
  ASSERT_EQ(answerer_.boxes.size(), 1u);
  EXPECT_EQ(answerer_.boxes[0].text, "Profile record saved.");
  EXPECT_EQ(form.user_names()->count(), 2);
  // The list goes back to admin, not to the clerk just added. Names are padded with blanks to
  // eight characters, here five letters and three blanks.
  EXPECT_EQ(form.user_names()->currentText(), "admin   ");
  EXPECT_FALSE(form.cancel_new_button()->isVisible());
  Screenshot(&form, "password_maintenance_saved");

  // A second state is loaded from the file, so the checks below prove what was written and not
  // what the form still holds in memory.
  shell::ShellState next_start;
  ASSERT_EQ(shell::LoadPasswordFile(next_start), shell::kSuccess);
  const int16_t clerk = shell::FindUser(next_start, "clerk", 0, "pw1");
  // The result is used as an index below, so a negative one has to stop the test here.
  ASSERT_GE(clerk, 0);
  EXPECT_EQ(next_start.UserRecs[static_cast<std::size_t>(clerk)].Rights[3], 1);
}

TEST_F(PasswordWindowTest, ChoosingAnotherUserShowsItsRights) {
  // Replaces the fixture's single user, and must come before the form is built so that its list
  // has a second entry.
  shell::testing::WriteUsers({shell::testing::Administrator("admin", "Secret1", true),
                              shell::testing::OrdinaryUser("clerk", "pw1", {0, 1, 0, 0})});
  PasswordWindow form(host_);
  form.show();
  form.user_names()->setCurrentIndex(1);
  // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the signal is
  // sent by hand.
  emit form.user_names()->activated(1);
  Settle();
  EXPECT_EQ(form.user_name()->text(), "clerk");
  EXPECT_TRUE(form.user()->isChecked());
  EXPECT_TRUE(form.check(shell::MaintenanceCheck::load_files)->isChecked());
  EXPECT_FALSE(form.check(shell::MaintenanceCheck::use_passwords)->isEnabled());
  // The stored password is not shown. Typing one character is enough to mark it as changed and
  // allow saving.
  EXPECT_TRUE(form.password()->text().isEmpty());
  QTest::keyClicks(form.password(), "x");
  EXPECT_TRUE(form.model().password_changed());
  EXPECT_TRUE(form.save_action()->isEnabled());
}

}  // namespace
}  // namespace shell_qt
