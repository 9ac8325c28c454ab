// frmGeneralReports on screen: a modal dialog over ReportRunner with the company list, the
// select-all, overwrite and production boxes, the report file name and OK and Cancel.
#pragma once

#include <QDialog>

#include "platform/qt_window.h"
#include "shell/report_runner.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace shell_qt {

class ReportDialog : public QDialog {
 public:
  ReportDialog(shell::ReportRunner& runner, QWidget* parent);
  ~ReportDialog() override;

  QListWidget* company_list() const { return companies_; }
  QLineEdit* file_name() const { return file_name_; }
  QPushButton* ok_button() const { return ok_; }

 protected:
  void done(int result) override;

 private:
  void Refresh();

  shell::ReportRunner& runner_;
  platform::QtWindow* box_owner_;
  QGroupBox* frame_;
  QListWidget* companies_;
  QCheckBox* all_ids_;
  QCheckBox* overwrite_;
  QCheckBox* production_;
  QLineEdit* file_name_;
  QPushButton* ok_;
};

}  // namespace shell_qt
