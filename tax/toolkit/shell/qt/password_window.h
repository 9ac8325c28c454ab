// frmPasswordMntc on screen: the user list, the name and password boxes, the user type, the
// rights, the button bar and the File and Help menus, over PasswordMaintenance. Every handler
// hands the user's action to the model and then shows the model's controls again.
#pragma once

#include "platform/qt_window.h"
#include "shell/password_maintenance.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace shell_qt {

class PasswordWindow : public platform::QtWindow {
 public:
  explicit PasswordWindow(shell::FormHost& host);

  shell::PasswordMaintenance& model() { return model_; }

  QComboBox* user_names() const { return names_; }
  QLineEdit* user_name() const { return user_name_; }
  QLineEdit* password() const { return password_; }
  QLineEdit* confirmation() const { return confirmation_; }
  QRadioButton* administrator() const { return administrator_; }
  QRadioButton* user() const { return user_; }
  QCheckBox* check(shell::MaintenanceCheck which) const;
  QPushButton* new_button() const { return new_; }
  QPushButton* cancel_new_button() const { return cancel_new_; }
  QAction* save_action() const { return save_; }
  QAction* delete_action() const { return delete_; }
  QAction* menu_new_action() const { return menu_new_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Refresh();
  void ApplyFocus();

  shell::PasswordMaintenance model_;
  QComboBox* names_;
  QLineEdit* user_name_;
  QLineEdit* password_;
  QLineEdit* confirmation_;
  QRadioButton* administrator_;
  QRadioButton* user_;
  QCheckBox* use_passwords_;
  QCheckBox* product_conversion_;
  QCheckBox* load_files_;
  QCheckBox* update_files_;
  QCheckBox* domica_;
  QPushButton* new_;
  QPushButton* cancel_new_;
  QAction* menu_new_;
  QAction* save_;
  QAction* delete_;
  bool unloaded_ = false;
};

}  // namespace shell_qt
