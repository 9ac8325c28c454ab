// frmSignIn: the user names, the password and Login; Cancel or the close box ends the program.
// Shown without waiting but modal to the whole program, so nothing else can be started until the
// sign-in succeeds. The logic is SignIn's.
#pragma once

#include <functional>

#include "platform/qt_window.h"
#include "shell/shell_state.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace shell_qt {

class SignInDialog : public platform::QtWindow {
 public:
  using SignedIn = std::function<void(const shell::UserRec& user)>;
  using Cancelled = std::function<void()>;

  SignInDialog(shell::ShellState& state, SignedIn signed_in, Cancelled cancelled, QWidget* main_window);

  QComboBox* user_names() const { return names_; }
  QLineEdit* password() const { return password_; }
  QPushButton* login_button() const { return login_; }
  QPushButton* cancel_button() const { return cancel_; }

  void Login();
  void Cancel();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  shell::ShellState& state_;
  SignedIn signed_in_;
  Cancelled cancelled_;
  QComboBox* names_;
  QLineEdit* password_;
  QPushButton* login_;
  QPushButton* cancel_;
  bool done_ = false;
};

}  // namespace shell_qt
