// The main form: a test order (consignee and up to three lines), the ship method, Rate and
// Confirm with their results, and the menus that connect to a profile and open the dialogs.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "controls.h"
#include "dialog.h"
#include "program.h"

namespace dmtest {

inline constexpr int kLineCount = 3;

struct OrderLineBoxes {
  TextBox txtQty;
  TextBox txtSku;
  TextBox txtWeight;
  TextBox txtValue;
  CheckBox chkNoPack;  // "Pack with other goods?"
};

// One row of the results list: the service, then the four sub-items.
using ResultRow = std::array<std::string, 5>;

class MainForm {
 public:
  MainForm(Program& program, DialogHost& host, MessageShower& messages);

  void Load();

  // Menus.
  void ConnectClicked();
  void AddProfileClicked();
  void DeleteProfileClicked();
  void LockProfileClicked();
  void PackingClicked();
  void RatingClicked();
  void HandlingClicked();
  void ShippingClicked();
  void ShippingMethodsClicked();

  void RateClicked() { RateOrConfirm(false); }
  void ConfirmClicked() { RateOrConfirm(true); }
  // item counts from 1, as the list view's items do.
  void ResultClicked(int item);

  void WeightLostFocus(int line) { FormatWeight(lines[line]); }
  void ValueLostFocus(int line) { FormatValue(lines[line]); }

  std::string caption;
  std::string status;
  TextBox txtOrderNum;
  TextBox txtCompany;
  TextBox txtAddress1;
  TextBox txtAddress2;
  TextBox txtCity;
  TextBox txtState;
  TextBox txtPostalCode;
  ListControl cmbCountry;
  std::array<OrderLineBoxes, kLineCount> lines;
  ListControl cmbShipMethod;
  std::vector<ResultRow> lstResults;
  bool shipping_commands_enabled = false;  // Rate, Confirm, Post and the setting menus
  bool profile_commands_enabled = false;   // the Profiles menu

 private:
  void EnableShippingCommands(bool enabled) { shipping_commands_enabled = enabled; }
  void EnableProfileCommands(bool enabled) { profile_commands_enabled = enabled; }
  void ShowDialog(Dialog& dialog);
  void ResetWeightAndMoney();
  void ResetCountry();
  void RefreshAfterConnect();
  void BuildOrder();
  void ShowResults();
  void RateOrConfirm(bool confirm);
  void FormatWeight(OrderLineBoxes& line);
  void FormatValue(OrderLineBoxes& line);

  Program& program_;
  DialogHost& host_;
  MessageShower& messages_;
};

// A text read as the system reads a number typed by its user: blanks, thousands separators and
// the locale's currency sign allowed. Throws AutomationError otherwise.
double SystemNumber(const std::string& text, const merchant::MerchantLocale& locale);
// A text as a 16-bit whole number, rounded; throws AutomationError when it is none or too large.
std::int16_t SystemShort(const std::string& text);

}  // namespace dmtest
