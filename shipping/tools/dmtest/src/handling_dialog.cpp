// The handling charge: how it is applied, its kind, and the amount as money or a percentage.
#include "config_dialogs.h"
#include "shared_procedures.h"

namespace dmtest {
namespace {

using merchant::SettingGroup;
using merchant::ValueText;

// Indexed by the position in cmbApply, so the order must match the items Load puts there.
const char* const kApplyValues[] = {"AddToTotal", "AddHandlingCharge"};
// Indexed by the position in cmbChargeType; reordering one list without the other would store the
// wrong kind.
const char* const kChargeTypeValues[] = {"FlatFee", "PercentOfFreight", "PercentOfSubtotal"};

}  // namespace

void HandlingDialog::Load() {
  ClearError();
  cmbApply.items = {"Add to Freight Charge", "Add Handling Charge"};
  cmbChargeType.items = {"Flat Fee", "Percent of Freight", "Percent of Subtotal"};
  IMerchant& m = program_.merchant;
  try {
    // Whatever is stored other than AddToTotal, an empty text included, selects the second entry.
    cmbApply.index = ValueText(m.Setting(SettingGroup::kHandling, "APPLY")) == "AddToTotal" ? 0 : 1;
    const std::string type = ValueText(m.Setting(SettingGroup::kHandling, "CHARGETYPE"));
    // Runs before the amount is read because the handler may reset the amount box to zero; the
    // stored amount then overwrites that.
    ChargeTypeClicked(type == "FlatFee" ? kFlatFee : type == "PercentOfFreight" ? kPercentOfFreight : kPercentOfSubtotal);
    const merchant::Value amount = m.Setting(SettingGroup::kHandling, "AMOUNT");
    if (cmbChargeType.index == kFlatFee) {
      SetMoney(program_.money, amount);
      txtAmount.text = program_.money.Text();
    } else {
      SetPercent(program_.percent, amount);
      txtAmount.text = program_.percent.Text();
    }
  } catch (const AutomationError&) {
    // the boxes keep what was loaded
  }
}

// Zeroes the amount when the choice crosses between money and percentage, since the old figure
// would change its meaning. A flat 5.00 becomes a zero percentage, while 15 percent of freight
// stays 15 when switched to percent of subtotal.
void HandlingDialog::ChargeTypeClicked(int index) {
  cmbChargeType.index = index;
  if (index == kFlatFee && last_charge_type_ != kFlatFee) {
    program_.money.SetValue(0.0);
    txtAmount.text = program_.money.Text();
  } else if (index != kFlatFee && last_charge_type_ == kFlatFee) {
    program_.percent.SetValue(0.0);
    txtAmount.text = program_.percent.Text();
  }
  last_charge_type_ = index;
}

void HandlingDialog::AmountLostFocus() {
  if (cmbChargeType.index == kFlatFee) FormatMoneyBox(program_, txtAmount);
  else FormatPercentBox(program_, txtAmount);
}

void HandlingDialog::OK() {
  ClearError();
  IMerchant& m = program_.merchant;
  try {
    m.SetSetting(SettingGroup::kHandling, "APPLY", std::string(kApplyValues[cmbApply.index == 0 ? 0 : 1]));
    // With nothing selected the index is -1, which must not reach the array below, so it counts as
    // percent of subtotal.
    const int type = cmbChargeType.index < 0 ? kPercentOfSubtotal : cmbChargeType.index;
    m.SetSetting(SettingGroup::kHandling, "CHARGETYPE", std::string(kChargeTypeValues[type]));
    if (type == kFlatFee) {
      // Converted again from the box because the converter is shared by the whole program and may
      // hold another box's value.
      program_.money.SetValue(txtAmount.text);
      m.SetSetting(SettingGroup::kHandling, "AMOUNT", program_.money.Value());
    } else {
      program_.percent.SetValue(txtAmount.text);
      m.SetSetting(SettingGroup::kHandling, "AMOUNT", program_.percent.Text());
    }
  } catch (const AutomationError& error) {
    SetError(error.description());
  }
  Hide();
}

}  // namespace dmtest
