// The packing and shipping dialogs: plain settings in boxes.
#include "config_dialogs.h"
#include "shared_procedures.h"

namespace dmtest {
namespace {

using merchant::SettingGroup;
using merchant::ValueText;

}  // namespace

void PackingDialog::Load() {
  ClearError();
  IMerchant& m = program_.merchant;
  try {
    // The converter turns the stored weight into display text, which is copied out at once because
    // the converter is shared.
    SetWeight(program_.weight, m.Setting(SettingGroup::kPacking, "MAXBOXWEIGHT"));
    txtMaxBoxWeight.text = program_.weight.Text();
    txtPostComponent.text = ValueText(m.Setting(SettingGroup::kPacking, "PACKINGCOMPONENT"));
    txtPostFunction.text = ValueText(m.Setting(SettingGroup::kPacking, "PACKINGFUNCTION"));
  } catch (const AutomationError&) {
    // the boxes keep what was loaded
  }
}

// Unreadable text is replaced by a formatted zero, not reported.
void PackingDialog::MaxBoxWeightLostFocus() { FormatWeightBox(program_, txtMaxBoxWeight); }

void PackingDialog::OK() {
  ClearError();
  IMerchant& m = program_.merchant;
  try {
    // The weight is converted before anything is sent, so text the converter rejects leaves all
    // three settings untouched. A later failure keeps the settings already sent, as nothing is
    // rolled back.
    program_.weight.SetValue(txtMaxBoxWeight.text);
    m.SetSetting(SettingGroup::kPacking, "MAXBOXWEIGHT", program_.weight.Value());
    m.SetSetting(SettingGroup::kPacking, "PACKINGCOMPONENT", txtPostComponent.text);
    m.SetSetting(SettingGroup::kPacking, "PACKINGFUNCTION", txtPostFunction.text);
  } catch (const AutomationError& error) {
    SetError(error.description());
  }
  // Hides on failure as well; the opener then shows the error in the main form's status line.
  Hide();
}

void ShippingDialog::Load() {
  ClearError();
  IMerchant& m = program_.merchant;
  try {
    // If this read throws, both boxes stay as they were, because the second read is skipped too.
    txtPostComponent.text = ValueText(m.Setting(SettingGroup::kShipping, "SHIPPINGCOMPONENT"));
    txtPostFunction.text = ValueText(m.Setting(SettingGroup::kShipping, "SHIPPINGFUNCTION"));
  } catch (const AutomationError&) {
    // the boxes keep what was loaded
  }
}

void ShippingDialog::OK() {
  ClearError();
  IMerchant& m = program_.merchant;
  try {
    m.SetSetting(SettingGroup::kShipping, "SHIPPINGCOMPONENT", txtPostComponent.text);
    // Reached only when the component was accepted; a failure here leaves the new component stored
    // with the old function.
    m.SetSetting(SettingGroup::kShipping, "SHIPPINGFUNCTION", txtPostFunction.text);
  } catch (const AutomationError& error) {
    SetError(error.description());
  }
  Hide();
}

}  // namespace dmtest
