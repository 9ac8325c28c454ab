// DMTestForm: the order boxes, the ship method, Rate, Confirm and Post, the results list and the
// status bar, with the Configuration and Profiles menus, over MainForm.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <array>

#include "main_form.h"

namespace dmtest {

struct LineWidgets {
  QLineEdit* txtQty;
  QLineEdit* txtSku;
  QLineEdit* txtWeight;
  QLineEdit* txtValue;
  QCheckBox* chkNoPack;
};

class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(MainForm& form);

  // Shows the presenter's state again.
  void Sync();

  QLineEdit* txtOrderNum;
  QLineEdit* txtCompany;
  QLineEdit* txtAddress1;
  QLineEdit* txtAddress2;
  QLineEdit* txtCity;
  QLineEdit* txtState;
  QLineEdit* txtPostalCode;
  QComboBox* cmbCountry;
  std::array<LineWidgets, kLineCount> lines;
  QComboBox* cmbShipMethod;
  QPushButton* cmdRate;
  QPushButton* cmdConfirm;
  QPushButton* cmdPost;
  QTreeWidget* lstResults;
  QAction* mnuConnect;
  QAction* mnuPacking;
  QAction* mnuRating;
  QAction* mnuHandling;
  QAction* mnuShipping;
  QAction* mnuShippingMethods;
  QAction* mnuExit;
  QAction* mnuAdd;
  QAction* mnuDelete;
  QAction* mnuLock;

 private:
  QWidget* BuildCentre();
  void BuildMenus();
  // Runs a presenter action under the hourglass when asked, then shows the outcome.
  void Run(void (MainForm::*action)(), bool busy = false);

  MainForm& form_;
};

}  // namespace dmtest
