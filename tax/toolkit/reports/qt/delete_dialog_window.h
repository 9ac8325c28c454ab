// frmDelProdCode on screen: the grey frame with the four scope options and Delete and Cancel,
// centred on the screen. Delete and Cancel call the conversion window back before the dialog
// closes; closing it by its frame calls neither.
#pragma once

#include <QDialog>
#include <functional>

#include "reports/delete_dialog.h"

class QRadioButton;
class QPushButton;

namespace reports_qt {

class DeleteDialogWindow : public QDialog {
 public:
  DeleteDialogWindow(reports::DeleteDialogOptions& options, std::function<void()> on_delete, std::function<void()> on_cancel,
                     QWidget* parent = nullptr);

  QRadioButton* option(reports::DeleteScope scope) const;
  QPushButton* delete_button() const { return delete_; }
  QPushButton* cancel_button() const { return cancel_; }

 private:
  void StoreOptions();

  reports::DeleteDialogOptions& options_;
  QRadioButton* options_buttons_[4];
  QPushButton* delete_;
  QPushButton* cancel_;
};

}  // namespace reports_qt
