// The report form's two dialogs on screen: frmCompanyID (an editable drop-down box with OK and
// Cancel) and frmParm032 (the six selection kinds, their value boxes, the location box and the
// five product code rows with their bars), each a modal QDialog over its presenter, placed where
// the presenter's Load put it. OK and Cancel run the presenter's handlers and close the dialog
// when the presenter unloaded it; closing by the frame runs neither.
#pragma once

#include <QDialog>
#include <array>

#include "reports/company_picker.h"
#include "reports/parm032_dialog.h"
#include "reports/report_commands.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QGroupBox;

namespace reports_qt {

class CompanyPickerWindow : public QDialog {
 public:
  explicit CompanyPickerWindow(reports::CompanyPicker& picker, QWidget* parent = nullptr);
  QComboBox* combo() const { return combo_; }

 private:
  void Finish();

  reports::CompanyPicker& picker_;
  QComboBox* combo_;
};

class Parm032Window : public QDialog {
 public:
  explicit Parm032Window(reports::Parm032Dialog& dialog, QWidget* parent = nullptr);
  // Shows the presenter's state again.
  void Refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Finish();
  QWidget* Named(const char* name) const;

  reports::Parm032Dialog& dialog_;
  std::array<QRadioButton*, 6> options_{};
  QLineEdit* cust_ = nullptr;
  QLineEdit* invoice_ = nullptr;
  QLineEdit* user_code_ = nullptr;
  QComboBox* location_ = nullptr;
  QGroupBox* location_frame_ = nullptr;
  QGroupBox* product_frame_ = nullptr;
  std::array<QLineEdit*, reports::kProdCodeRows> codes_{};
  std::array<QLineEdit*, reports::kProdCodeRows> descriptions_{};
  QScrollBar* vscroll_ = nullptr;
  QScrollBar* hscroll_ = nullptr;
  QLabel* selected_code_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* reset_selection_ = nullptr;
  bool refreshing_ = false;
};

// Fills the dialogs' showing with the two windows, modal over parent, and the screen's size.
void InstallReportDialogs(reports::ReportDialogs& dialogs, QWidget* parent);

}  // namespace reports_qt
