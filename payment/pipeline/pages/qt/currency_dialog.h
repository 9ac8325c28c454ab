// The Currency dialog: the currency list, the code (editable, at most three characters) and the
// digits after the decimal point, over CurrencyDialogModel.
#pragma once

#include <QDialog>

#include "currency_dialog_model.h"
#include "page_values.h"

class QComboBox;

namespace cardpipe_pages {

class CurrencyDialog : public QDialog {
 public:
  CurrencyDialog(const PageValues& page, QWidget* parent = nullptr);

  const CurrencyDialogModel& model() const { return model_; }
  // The page's values with the code and digits shown; what OK hands over.
  PageValues Edited() const { return model_.Edited(); }

  QComboBox* currency_list() const { return currency_list_; }
  QComboBox* code() const { return code_; }
  QComboBox* digits() const { return digits_; }

 private:
  void ShowModel();

  CurrencyDialogModel model_;
  QComboBox* currency_list_;  // 3203
  QComboBox* code_;           // 3201
  QComboBox* digits_;         // 3202
};

}  // namespace cardpipe_pages
