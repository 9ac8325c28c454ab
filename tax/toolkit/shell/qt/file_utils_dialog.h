// frmFileUtils on screen: a modal dialog over FileUtils with the Run and Cancel strip, the chosen
// action's caption, the company panel (New, Close, Base) or the file panel (Merge, View) and the
// File and Utilities menus.
#pragma once

#include <QDialog>

#include "platform/qt_window.h"
#include "shell/file_utils.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace shell_qt {

class FileUtilsDialog : public QDialog {
 public:
  FileUtilsDialog(shell::FileUtils& utils, QWidget* parent);
  ~FileUtilsDialog() override;

  QAction* action(shell::UtilityAction which) const;
  QListWidget* company_list() const { return companies_; }
  QListWidget* view_list() const { return view_files_; }
  QListWidget* merge_list() const { return merge_files_; }
  QGroupBox* company_panel() const { return company_panel_; }
  QGroupBox* file_panel() const { return file_panel_; }
  QLabel* current_option() const { return current_option_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Refresh();

  shell::FileUtils& utils_;
  // The window the controller's boxes belong to.
  platform::QtWindow* box_owner_;
  QAction* actions_[5];
  QLabel* current_option_;
  QGroupBox* company_panel_;
  QListWidget* companies_;
  QCheckBox* all_companies_;
  QCheckBox* overwrite_log_;
  QGroupBox* preserve_frame_;
  QRadioButton* remove_;
  QRadioButton* preserve_;
  QGroupBox* file_panel_;
  QListWidget* view_files_;
  QListWidget* merge_files_;
  QGroupBox* view_data_;
  QGroupBox* merge_options_;
  QLabel* file_type_;
  QLabel* file_status_;
  QLabel* file_version_;
  QRadioButton* nexus_type_;
  QRadioButton* prodconv_type_;
  QRadioButton* all_types_;
  QRadioButton* all_status_;
  QRadioButton* closed_;
  QRadioButton* open_;
  QCheckBox* all_files_;
  QCheckBox* merge_overwrite_;
  bool activated_ = false;
};

}  // namespace shell_qt
