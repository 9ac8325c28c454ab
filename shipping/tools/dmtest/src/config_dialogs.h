// The dialogs that edit the current profile's packing, rating, handling, shipping and
// shipping-method settings. A failure while loading the first four leaves the boxes as far as they
// were loaded; a failure in OK ends as the dialog's error, the writes before it staying made.
#pragma once

#include <array>

#include "controls.h"
#include "dialog.h"
#include "program.h"

namespace dmtest {

class PackingDialog : public Dialog {
 public:
  explicit PackingDialog(Program& program) : program_(program) {}
  const char* caption() const override { return "Packing Configuration"; }
  void Load() override;
  void OK() override;
  void MaxBoxWeightLostFocus();

  TextBox txtMaxBoxWeight;
  TextBox txtPostComponent;
  TextBox txtPostFunction;

 private:
  Program& program_;
};

class ShippingDialog : public Dialog {
 public:
  explicit ShippingDialog(Program& program) : program_(program) {}
  const char* caption() const override { return "Shipping Configuration"; }
  void Load() override;
  void OK() override;

  TextBox txtPostComponent;
  TextBox txtPostFunction;

 private:
  Program& program_;
};

enum ChargeType : int { kFlatFee = 0, kPercentOfFreight = 1, kPercentOfSubtotal = 2 };

class HandlingDialog : public Dialog {
 public:
  explicit HandlingDialog(Program& program) : program_(program) {}
  const char* caption() const override { return "Handling Comfiguration"; }
  void Load() override;
  void OK() override;
  void ChargeTypeClicked(int index);
  void AmountLostFocus();

  ListControl cmbApply;
  ListControl cmbChargeType;
  TextBox txtAmount;

 private:
  Program& program_;
  int last_charge_type_ = kFlatFee;
};

class RatingDialog : public Dialog {
 public:
  RatingDialog(Program& program, MessageShower& messages) : program_(program), messages_(messages) {}
  const char* caption() const override { return "Rating Configuration"; }
  void Load() override;
  void OK() override;
  void AddClicked();
  void NameLostFocus();
  void HolidayClicked(int index);
  void DateLostFocus();
  void DeleteClicked();

  TextBox txtShipper;
  TextBox txtFulfill;
  CheckBox chkShowErrors;
  std::array<CheckBox, 7> weekdays;  // by weekday, 0 Sunday to 6 Saturday
  ListControl lstHolidays;
  TextBox txtName;
  TextBox txtDate;
  TextBox* focus = nullptr;  // the box the dialog gives the focus to

 private:
  void LoadHolidays();
  void SaveWeekdays();
  void SaveHolidays();

  Program& program_;
  MessageShower& messages_;
};

class ShippingMethodDialog : public Dialog {
 public:
  ShippingMethodDialog(Program& program, MessageShower& messages) : program_(program), messages_(messages) {}
  const char* caption() const override { return "Shipping Method Configuration"; }
  // A failure while loading stays as the dialog's error; the dialog stays open.
  void Load() override;
  void OK() override;
  void AddClicked();
  void SymbolLostFocus();
  void FriendlyNameChanged(const std::string& text);
  void SelectorClicked(int selector);
  void MethodsMouseUp(int index);
  // The user set the service at index selected or not.
  void ServicesMouseUp(int index, bool selected);
  void DeleteClicked();

  ListControl lstShippingMethods;
  TextBox txtSymbol;
  TextBox txtFriendlyName;
  std::array<bool, 3> selector{};  // None, Least Costly, Shortest Transit Time
  MultiSelectList lstServices;
  TextBox* focus = nullptr;

 private:
  void LoadShippingMethods();
  void SaveShippingMethods();
  void SetSelectorOption(int selector);

  Program& program_;
  MessageShower& messages_;
};

}  // namespace dmtest
