// frmSystemSetup on screen: the system choice, the key list with its TRUE/FALSE list for
// BT_SHARE, the value box with Update, the path, language and country pickers, the button bar and
// the File and Help menus, over SystemSetup. Each handler hands the action to the model and then
// shows the model's controls again.
#pragma once

#include "platform/qt_window.h"
#include "shell/system_setup.h"

class QAction;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeView;

namespace shell_qt {

class SetupWindow : public platform::QtWindow {
 public:
  explicit SetupWindow(shell::FormHost& host);

  shell::SystemSetup& model() { return model_; }
  QRadioButton* system_option(shell::SetupSystem system) const;
  QListWidget* key_list() const { return keys_; }
  QListWidget* bt_share_list() const { return bt_share_; }
  QLineEdit* value_box() const { return value_; }
  QPushButton* add_update_button() const { return add_update_; }
  QAction* save_action() const { return save_; }
  QPushButton* save_button() const { return save_button_; }
  QListWidget* country_list() const { return countries_; }
  QListWidget* language_list() const { return languages_; }
  QStackedWidget* pickers() const { return pickers_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Refresh();
  void PlaceBtShareList();

  shell::SystemSetup model_;
  QRadioButton* systems_[4];
  QLabel* system_name_;
  QListWidget* keys_;
  QListWidget* bt_share_;
  QLabel* key_name_;
  QLineEdit* value_;
  QPushButton* add_update_;
  QPushButton* save_button_;
  QAction* save_;
  QStackedWidget* pickers_;
  QFileSystemModel* directories_;
  QTreeView* directory_view_;
  QListWidget* languages_;
  QListWidget* countries_;
  bool unloaded_ = false;
};

}  // namespace shell_qt
