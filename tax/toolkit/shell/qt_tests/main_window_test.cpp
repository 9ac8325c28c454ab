// The main window on the offscreen platform: stand-in forms opened in their modes, the sign-in
// and the rights on every path to a command, Exit asking the open forms, the layout.
#include "main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "about_window.h"
#include "platform/module.h"
#include "password_window.h"
#include "shell/main_commands.h"
#include "shell_forms.h"
#include "sign_in_dialog.h"
#include "splash_window.h"
#include "user_fixture.h"
#include "widget_fixture.h"

namespace shell_qt {
namespace {

using shell::Command;

// A form that records the mode it saw at its load and can hold unsaved changes.
class StandInForm : public QWidget {
 public:
  struct Log {
    std::vector<std::pair<std::string, int16_t>> loads;
    int close_requests = 0;
    bool holds_changes = false;  // its close then keeps it open, as a Cancel would
  };
  StandInForm(const std::string& name, shell::FormHost& host, Log& log) : host_(host), log_(log) {
    setObjectName(QString::fromStdString(name));
    log.loads.push_back({name, host.state().FormMode});
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++log_.close_requests;
    if (log_.holds_changes) {
      event->ignore();
      return;
    }
    host_.ShowMainPictures();
    if (objectName() == shell::kNexusForm) host_.EnableNexusCommand();
    event->accept();
  }

 private:
  shell::FormHost& host_;
  Log& log_;
};

class MainWindowTest : public testing::WidgetTest {
 protected:
  MainWindowTest() {
    ConfigureAll();
    RegisterShellForms(forms_);
    for (const char* name : {shell::kSetupForm, shell::kNexusForm, shell::kProductMasterForm, shell::kTaxMasterForm,
                             shell::kPostivaForm, shell::kReportsForm, shell::kProdCodeConvForm}) {
      forms_.Register(name, [this, name](shell::FormHost& host) { return new StandInForm(name, host, log_); });
    }
  }

  // Loads and shows the main window and runs its first activation.
  MainWindow& Start() {
    window_ = std::make_unique<MainWindow>(state_, forms_);
    window_->Load();
    window_->show();
    window_->activateWindow();
    Settle();
    window_->model().Activate();  // when the platform did not activate it
    Settle();
    return *window_;
  }

  void SignIn(const char* name, const char* password) {
    SignInDialog* dialog = window_->sign_in();
    ASSERT_NE(dialog, nullptr);
    dialog->user_names()->setCurrentIndex(dialog->user_names()->findText(name, Qt::MatchStartsWith));
    QTest::keyClicks(dialog->password(), password);
    QTest::mouseClick(dialog->login_button(), Qt::LeftButton);
    Settle();
  }

  int OpenForms() const { return static_cast<int>(window_->mdi_area()->subWindowList().size()); }

  // Every way to Security: the action, the menu item's state, the button, its mnemonic.
  void ExpectSecurityUnreachable(const char* when) {
    MainWindow& w = *window_;
    EXPECT_FALSE(w.action(Command::Security)->isEnabled()) << when;
    EXPECT_FALSE(w.button(Command::Security)->isEnabled()) << when;
    w.action(Command::Security)->trigger();
    QTest::mouseClick(w.button(Command::Security), Qt::LeftButton);
    QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
    w.model().Run(Command::Security);
    Settle();
    EXPECT_EQ(OpenForms(), 0) << when;
  }

  shell_qt::FormTable forms_;
  StandInForm::Log log_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, StandInFormsOpenAsChildrenInTheirModes) {
  shell::testing::WriteUsers({shell::testing::Administrator("admin", "Secret1", false)});
  MainWindow& w = Start();
  EXPECT_TRUE(w.picture()->isVisible());
  EXPECT_EQ(w.windowTitle(), "Ombrel Toolkit");
  Screenshot(&w, "main_window");
  for (const shell::CommandEntry& entry : shell::Commands()) {
    if (entry.action != shell::CommandAction::open_form || entry.id == Command::Security) continue;
    state_.FormMode = 100;
    log_.loads.clear();
    w.action(entry.id)->trigger();
    Settle();
    ASSERT_EQ(log_.loads.size(), 1u) << entry.name;
    EXPECT_EQ(log_.loads[0].first, entry.form);
    EXPECT_EQ(log_.loads[0].second, entry.mode == shell::kModeUnchanged ? 100 : entry.mode) << entry.name;
    EXPECT_EQ(OpenForms(), 1);
    EXPECT_FALSE(w.picture()->isVisible());
    EXPECT_FALSE(w.toolbar()->isVisible());
    if (entry.id == Command::Domica) {
      EXPECT_FALSE(w.button(Command::Domica)->isEnabled());
      EXPECT_FALSE(w.action(Command::Domica)->isEnabled());
    }
    ASSERT_TRUE(w.mdi_area()->subWindowList()[0]->close());
    Settle();
    EXPECT_EQ(OpenForms(), 0);
    EXPECT_TRUE(w.picture()->isVisible());
    EXPECT_TRUE(w.toolbar()->isVisible());
    EXPECT_TRUE(w.button(Command::Domica)->isEnabled());
  }
}

TEST_F(MainWindowTest, ACommandWhoseFormIsNotBuiltStaysShut) {
  shell::testing::WriteUsers({shell::testing::Administrator("admin", "Secret1", false)});
  FormTable only_shell;
  RegisterShellForms(only_shell);
  MainWindow w(state_, only_shell);
  w.Load();
  EXPECT_FALSE(w.action(Command::ProdConv)->isEnabled());
  EXPECT_FALSE(w.button(Command::Domica)->isEnabled());
  EXPECT_FALSE(w.action(Command::ReportCounty)->isEnabled());
  EXPECT_TRUE(w.action(Command::Security)->isEnabled());
  EXPECT_TRUE(w.action(Command::Environment)->isEnabled());
  EXPECT_TRUE(w.action(Command::InfoQltinstl)->isEnabled());
}

TEST_F(MainWindowTest, AnOrdinaryUserNeverReachesUserMaintenance) {
  shell::testing::WriteUsers({shell::testing::Administrator("admin", "Secret1", true),
                              shell::testing::OrdinaryUser("clerk", "pw1", {1, 1, 1, 1})});
  MainWindow& w = Start();
  ASSERT_NE(w.sign_in(), nullptr);
  EXPECT_TRUE(w.sign_in()->isModal());
  Screenshot(w.sign_in(), "sign_in");
  ExpectSecurityUnreachable("before the sign-in");
  for (Command other : {Command::Environment, Command::Domica, Command::LoadTaxMaster, Command::HelpTopics}) {
    EXPECT_FALSE(w.action(other)->isEnabled()) << shell::CommandOf(other).name;
  }
  EXPECT_TRUE(w.action(Command::Exit)->isEnabled());

  SignIn("clerk", "pw1");
  EXPECT_EQ(w.sign_in(), nullptr);
  EXPECT_TRUE(w.picture()->isVisible());
  ExpectSecurityUnreachable("after the sign-in");
  EXPECT_FALSE(w.action(Command::Environment)->isEnabled());
  EXPECT_TRUE(w.button(Command::Domica)->isEnabled());
  EXPECT_TRUE(w.action(Command::LoadTaxMaster)->isEnabled());
  EXPECT_TRUE(w.action(Command::UpdateZipMaster)->isEnabled());
  EXPECT_TRUE(w.action(Command::ProdConv)->isEnabled());
  EXPECT_TRUE(w.action(Command::ReportCounty)->isEnabled());
}

TEST_F(MainWindowTest, TheAdministratorSignsInAndOpensUserMaintenance) {
  shell::testing::WriteUsers({shell::testing::Administrator("admin", "Secret1", true),
                              shell::testing::OrdinaryUser("clerk", "pw1")});
  MainWindow& w = Start();
  SignIn("admin", "secret1");  // wrong case
  ASSERT_EQ(answerer_.boxes.size(), 1u);
  EXPECT_EQ(answerer_.boxes[0].title, "Toolkit Login");
  ASSERT_NE(w.sign_in(), nullptr);
  w.sign_in()->password()->clear();
  SignIn("admin", "Secret1");
  EXPECT_EQ(w.sign_in(), nullptr);
  QTest::mouseClick(w.button(Command::Security), Qt::LeftButton);
  Settle();
  ASSERT_EQ(OpenForms(), 1);
  auto* form = dynamic_cast<PasswordWindow*>(w.mdi_area()->subWindowList()[0]->widget());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(state_.FormMode, 104);
  EXPECT_EQ(form->user_names()->count(), 2);
  Screenshot(&w, "password_maintenance");
  form->close();
  Settle();
  EXPECT_EQ(OpenForms(), 0);
  EXPECT_EQ(state_.FormMode, 100);
  EXPECT_TRUE(w.toolbar()->isVisible());
}

TEST_F(MainWindowTest, CancelOrTheCloseBoxOfTheSignInEndsTheProgram) {
  shell::testing::WriteUsers({shell::testing::Administrator("admin", "Secret1", true)});
  for (bool close_box : {false, true}) {
    MainWindow& w = Start();
    ASSERT_NE(w.sign_in(), nullptr);
    if (close_box) {
      w.sign_in()->close();
    } else {
      QTest::mouseClick(w.sign_in()->cancel_button(), Qt::LeftButton);
    }
    Settle();
    EXPECT_TRUE(w.ended()) << close_box;
    EXPECT_TRUE(answerer_.boxes.empty());
    state_.MainWindowActivated = false;
  }
}

TEST_F(MainWindowTest, ExitAsksAnOpenFormWithChangesFirst) {
  shell::testing::WriteUsers({shell::testing::Administrator("admin", "Secret1", false)});
  MainWindow& w = Start();
  w.action(Command::ReportTaxMaster)->trigger();
  Settle();
  log_.holds_changes = true;
  QTest::mouseClick(w.button(Command::Exit), Qt::LeftButton);
  Settle();
  EXPECT_EQ(log_.close_requests, 1);
  EXPECT_FALSE(w.ended());
  EXPECT_EQ(OpenForms(), 1);

  log_.holds_changes = false;
  w.close();  // the close box is Exit too
  Settle();
  EXPECT_EQ(log_.close_requests, 2);
  EXPECT_TRUE(w.ended());
  EXPECT_TRUE(answerer_.boxes.empty());
}

TEST_F(MainWindowTest, RestrictedStartShowsItsMessageOnce) {
  MainWindow& w = Start();  // no password file yet
  ASSERT_EQ(answerer_.boxes.size(), 1u);
  EXPECT_EQ(answerer_.boxes[0].title, "Toolkit");
  EXPECT_TRUE(answerer_.boxes[0].text.startsWith("Password file does not exist. "));
  EXPECT_TRUE(w.action(Command::Security)->isEnabled());
  EXPECT_FALSE(w.action(Command::Environment)->isEnabled());
  EXPECT_FALSE(w.action(Command::LoadFiles)->isEnabled());
  w.model().Activate();
  EXPECT_EQ(answerer_.boxes.size(), 1u);

  // First use: the form starts the administrator record and says so.
  w.action(Command::Security)->trigger();
  Settle();
  ASSERT_EQ(OpenForms(), 1);
  ASSERT_GE(answerer_.boxes.size(), 2u);
  EXPECT_EQ(answerer_.boxes[1].title, "Password Maintenance");
  Screenshot(&w, "password_maintenance_first_use");
}

TEST_F(MainWindowTest, ResizeAndHoverLabels) {
  shell::testing::WriteUsers({shell::testing::Administrator("admin", "Secret1", false)});
  MainWindow& w = Start();
  w.resize(1000, 700);
  Settle();
  EXPECT_EQ(w.button(Command::Exit)->x(), std::lround(w.centralWidget()->width() * 0.9));
  QWidget* logo = w.picture()->findChild<QLabel*>("ibxlogo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->x(), (w.centralWidget()->width() - logo->width()) / 2);

  QMouseEvent move(QEvent::MouseMove, QPointF(20, 3), w.button(Command::Security)->mapToGlobal(QPointF(20, 3)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w.button(Command::Security), &move);
  EXPECT_TRUE(w.hover_label(shell::HoverLabel::Security)->isVisible());
  EXPECT_FALSE(w.hover_label(shell::HoverLabel::Environment)->isVisible());
  Screenshot(&w, "main_window_hover");
  w.model().ResetToolbarHints();
  EXPECT_FALSE(w.hover_label(shell::HoverLabel::Security)->isVisible());
}

TEST_F(MainWindowTest, TheSplashShowsTheMainWindowWhenItCloses) {
  shell::testing::WriteUsers({shell::testing::Administrator("admin", "Secret1", false)});
  MainWindow w(state_, forms_);
  w.Load();
  EXPECT_FALSE(w.isVisible());
  auto* splash = new SplashWindow(w, 10);
  splash->show();
  Screenshot(splash, "splash");
  state_.FormMode = 0;
  for (int i = 0; i < 50 && !w.isVisible(); ++i) QTest::qWait(10);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(state_.FormMode, 100);
}

TEST_F(MainWindowTest, AboutNamesReleaseVersionAndPlatform) {
  shell::testing::WriteUsers({shell::testing::Administrator("admin", "Secret1", false)});
  MainWindow& w = Start();
  w.action(Command::About)->trigger();
  Settle();
  auto* about = dynamic_cast<AboutWindow*>(w.findChild<QDialog*>("frmAboutToolkit"));
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(w.picture()->isVisible());
  EXPECT_EQ(about->platform_label()->text(), "(Windows NT/Windows 95)");
  EXPECT_NE(about->findChild<QLabel*>("lblVersion"), nullptr);
  EXPECT_EQ(about->findChild<QLabel*>("lblVersion")->text(), "Version 1.1 ");
  EXPECT_EQ(about->findChild<QLabel*>("lblRelease")->text(), "Release 3.1");
  Screenshot(about, "about");
  about->findChild<QPushButton*>("btnAboutOK")->click();
  Settle();
  EXPECT_TRUE(w.picture()->isVisible());
}

TEST_F(MainWindowTest, VersionTextOfAnAbsentLibraryIsTheErrorBox) {
  // Once the zip report library is built there is no absent one left to ask; a failing library's
  // box is tested with the version stand-ins.
  if (platform::Module library; library.load("POSTLIST")) GTEST_SKIP() << "POSTLIST is built";
  shell::testing::WriteUsers({shell::testing::Administrator("admin", "Secret1", false)});
  MainWindow& w = Start();
  w.action(Command::InfoPostlist)->trigger();
  Settle();
  ASSERT_EQ(answerer_.boxes.size(), 1u);
  EXPECT_EQ(answerer_.boxes[0].title, "Toolkit error");
  EXPECT_EQ(answerer_.boxes[0].text, "Error generating information about POSTLIST.DLL.");
}

}  // namespace
}  // namespace shell_qt
