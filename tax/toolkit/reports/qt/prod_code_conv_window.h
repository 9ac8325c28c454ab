// frmProdCodeConv on screen: the Levrant product list with its scroll bar, the company and
// business location boxes, the seven range rows with their scroll bar, the new range's boxes and
// Add, the tool bar and the File and Help menus, over ProdCodeConv. Each handler hands the action
// to the model and then shows the model's controls again; rows are placed in twips at 15 a pixel.
#pragma once

#include <array>

#include "platform/qt_window.h"
#include "reports/prod_code_conv.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace reports_qt {

class ProdCodeConvWindow : public platform::QtWindow {
 public:
  explicit ProdCodeConvWindow(shell::FormHost& host);

  reports::ProdCodeConv& model() { return model_; }
  QLineEdit* product_code_box(int row) const { return codes_[row]; }
  QLabel* product_description_box(int row) const { return descriptions_[row]; }
  QLabel* lower_label(int row) const { return lowers_[row]; }
  QComboBox* company_box() const { return companies_; }
  QComboBox* location_box() const { return locations_; }
  QLineEdit* lower_box() const { return lower_; }
  QLineEdit* upper_box() const { return upper_; }
  QPushButton* add_button() const { return add_; }
  QPushButton* save_button() const { return save_button_; }
  QPushButton* delete_button() const { return delete_button_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  reports::ProdConvDisplay Display();
  void BuildProducts(QWidget* parent);
  void BuildRanges(QWidget* parent);
  void ShowDeleteDialog(reports::DeleteDialogOptions& options);
  void Refresh();

  reports::ProdCodeConv model_;
  bool refreshing_ = false;
  bool unloaded_ = false;
  QWidget* products_frame_ = nullptr;
  std::array<QLineEdit*, reports::kProductRows> codes_{};
  std::array<QLabel*, reports::kProductRows> descriptions_{};
  QScrollBar* products_bar_ = nullptr;
  QComboBox* companies_ = nullptr;
  QComboBox* locations_ = nullptr;
  QLabel* current_product_ = nullptr;
  std::array<QLabel*, reports::kRangeRows> lowers_{};
  std::array<QLabel*, reports::kRangeRows> uppers_{};
  std::array<QLabel*, reports::kRangeRows> statuses_{};
  QScrollBar* ranges_bar_ = nullptr;
  QLineEdit* lower_ = nullptr;
  QLineEdit* upper_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* save_button_ = nullptr;
  QPushButton* delete_button_ = nullptr;
  QPushButton* report_button_ = nullptr;
  QPushButton* file_utilities_button_ = nullptr;
  QAction* save_ = nullptr;
  QAction* delete_ = nullptr;
  QAction* report_ = nullptr;
};

}  // namespace reports_qt
