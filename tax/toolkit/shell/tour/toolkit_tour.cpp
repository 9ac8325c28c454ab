// Drives the toolkit program's real windows offscreen for the sample session, printing what a
// user would see: "create NAME PASSWORD" starts the password file with its administrator, who
// uses passwords, through Security, as on a first start; "open NAME PASSWORD" signs in and opens every window of the
// menus once. Every message box is printed and answered with its default button.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "controller_forms.h"
#include "main_window.h"
#include "master_forms.h"
#include "nexus_forms.h"
#include "password_window.h"
#include "report_forms.h"
#include "shell/main_commands.h"
#include "shell/password_file.h"
#include "shell/user_lookup.h"
#include "shell/shell_state.h"
#include "shell_forms.h"
#include "sign_in_dialog.h"

namespace {

std::string Oneline(const QString& text) { return text.simplified().toStdString(); }

bool closing = false;  // a window closed on the tour keeps nothing: No to saving its changes

// Prints and answers the message box a window shows.
void AnswerBoxes() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) return;
  std::printf("    box \"%s\": %s\n", Oneline(box->windowTitle()).c_str(), Oneline(box->text()).c_str());
  QAbstractButton* button = closing ? box->button(QMessageBox::No) : nullptr;
  if (button == nullptr) button = box->defaultButton();
  if (button == nullptr) button = box->buttons().value(0);
  if (button != nullptr) button->click();
}

void Settle() {
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

QMdiSubWindow* OpenWindow(shell_qt::MainWindow& main) {
  const QList<QMdiSubWindow*> windows = main.mdi_area()->subWindowList();
  return windows.isEmpty() ? nullptr : windows.front();
}

void CloseWindow(shell_qt::MainWindow& main) {
  closing = true;
  if (QMdiSubWindow* window = OpenWindow(main)) window->close();
  Settle();
  closing = false;
}

int CreateAdministrator(shell_qt::MainWindow& main, const char* name, const char* password) {
  main.action(shell::Command::Security)->trigger();
  Settle();
  QMdiSubWindow* window = OpenWindow(main);
  auto* form = window != nullptr ? dynamic_cast<shell_qt::PasswordWindow*>(window->widget()) : nullptr;
  if (form == nullptr) {
    std::printf("  Security did not open the password maintenance window\n");
    return 1;
  }
  std::printf("  Security opens \"%s\"\n", Oneline(window->windowTitle()).c_str());
  QTest::keyClicks(form->user_name(), name);
  QTest::keyClicks(form->password(), password);
  QTest::keyClicks(form->confirmation(), password);
  // Every start then asks for a name and password.
  QCheckBox* use_passwords = form->check(shell::MaintenanceCheck::use_passwords);
  if (!use_passwords->isChecked()) use_passwords->click();
  form->save_action()->trigger();
  Settle();
  CloseWindow(main);
  // What the next start reads.
  shell::ShellState next_start;
  if (shell::LoadPasswordFile(next_start) != shell::kSuccess || shell::FindUser(next_start, name, 0, password) < 0) {
    std::printf("  the password file holds no such administrator\n");
    return 1;
  }
  std::printf("  the password file holds the administrator %s\n", name);
  return 0;
}

int OpenEveryWindow(shell_qt::MainWindow& main, const char* name, const char* password) {
  shell_qt::SignInDialog* dialog = main.sign_in();
  if (dialog == nullptr) {
    std::printf("  no sign-in shown\n");
    return 1;
  }
  std::printf("  sign-in \"%s\": %d user(s)\n", Oneline(dialog->windowTitle()).c_str(), dialog->user_names()->count());
  dialog->user_names()->setCurrentIndex(dialog->user_names()->findText(name, Qt::MatchStartsWith));
  QTest::keyClicks(dialog->password(), password);
  dialog->login_button()->click();
  Settle();
  if (!main.action(shell::Command::Environment)->isEnabled()) {
    std::printf("  the sign-in was refused\n");
    return 1;
  }
  std::printf("  signed in as %s\n", name);
  for (const shell::CommandEntry& entry : shell::Commands()) {
    if (entry.action != shell::CommandAction::open_form && entry.action != shell::CommandAction::about) continue;
    QAction* action = main.action(entry.id);
    std::string item = Oneline(action->text().remove('&'));
    if (entry.parent != shell::Command::None) {
      // The menus of the bar hold their items one level down: the item's own menu names it.
      const shell::CommandEntry& menu = shell::CommandOf(entry.parent);
      if (menu.parent != shell::Command::None) item = Oneline(main.action(menu.id)->text().remove('&')) + " > " + item;
    }
    if (!action->isEnabled()) {
      std::printf("  %-34s (shut)\n", item.c_str());
      continue;
    }
    action->trigger();
    Settle();
    if (QMdiSubWindow* window = OpenWindow(main)) {
      std::printf("  %-34s \"%s\"\n", item.c_str(), Oneline(window->windowTitle()).c_str());
      CloseWindow(main);
    } else if (QWidget* modal = QApplication::activeWindow(); modal != nullptr && modal != &main) {
      std::printf("  %-34s \"%s\"\n", item.c_str(), Oneline(modal->windowTitle()).c_str());
      modal->close();
      Settle();
    } else {
      std::printf("  %-34s (no window stayed open)\n", item.c_str());
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool create = argc == 4 && std::strcmp(argv[1], "create") == 0;
  const bool open = argc == 4 && std::strcmp(argv[1], "open") == 0;
  if (!create && !open) {
    std::fprintf(stderr, "usage: %s create|open NAME PASSWORD\n", argc > 0 ? argv[0] : "toolkit_tour");
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // in order with the boxes of a run that stops
  QApplication application(argc, argv);
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, &AnswerBoxes);
  answerer.start(5);

  shell_qt::FormTable forms;
  shell_qt::RegisterShellForms(forms);
  nexus_qt::RegisterNexusForms(forms);
  masters_qt::RegisterMasterForms(forms);
  reports_qt::RegisterReportForms(forms);
  shell_qt::InstallControllerForms(shell::SharedState());
  shell_qt::MainWindow main_window(shell::SharedState(), forms);
  main_window.Load();
  main_window.show();
  main_window.activateWindow();
  Settle();
  main_window.model().Activate();  // when the platform did not activate it
  Settle();
  std::printf("  main window \"%s\"\n", Oneline(main_window.windowTitle()).c_str());
  const int result = create ? CreateAdministrator(main_window, argv[2], argv[3])
                            : OpenEveryWindow(main_window, argv[2], argv[3]);
  std::fflush(stdout);
  return result;
}
