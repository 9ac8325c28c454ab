/*
 * Reformats text boxes through the program's shared converters, loads stored values into those
 * converters and fills the ship method combo. The box formatters swallow conversion errors and
 * fall back to zero, so a focus handler does not fail on bad input. The converters keep the last
 * value set, so callers read them right after setting them.
 */
#include "shared_procedures.h"

namespace dmtest {

void SelectAllText(TextBox& box) {
  box.selection_start = 0;
  box.selection_length = static_cast<int>(box.text.size());
}

void FormatWeightBox(Program& program, TextBox& box) {
  try {
    program.weight.SetValue(box.text);
    box.text = program.weight.Text();
  } catch (const AutomationError&) {
    // Resets the shared converter too, so that it agrees with the zero shown in the box.
    program.weight.SetValue(0.0);
    box.text = program.weight.Text();
  }
}

void FormatMoneyBox(Program& program, TextBox& box) {
  try {
    // An empty box is read as zero.
    program.money.SetValue(box.text.empty() ? std::string_view("0") : std::string_view(box.text));
    box.text = program.money.Text();
  } catch (const AutomationError&) {
    program.money.SetValue(0.0);
    box.text = merchant::ValueText(program.money.Value());
  }
}

void FormatPercentBox(Program& program, TextBox& box) {
  try {
    program.percent.SetValue(box.text);
    box.text = program.percent.Text();
  } catch (const AutomationError&) {
    program.percent.SetValue(0.0);
    box.text = program.percent.Text();
  }
}

void FillShipMethods(Program& program, ListControl& combo) {
  // Cleared first, so that without a profile, or if a fetch below throws, the combo is empty with
  // index -1 and BuildOrder refuses to go on.
  combo.Clear();
  if (program.merchant.CurrentProfile().empty()) return;
  program.services = program.merchant.Services();
  program.shipping_methods = program.merchant.ShippingMethods();
  // Methods go before services; BuildOrder splits the index at the number of methods and depends
  // on this order.
  for (const auto& method : program.shipping_methods) combo.items.push_back(method.Name);
  for (const auto& service : program.services) combo.items.push_back(service.Name);
  if (!combo.items.empty()) combo.index = 0;
}

// A stored number goes to the converter directly, without a detour through text; other kinds of
// value are turned into text and parsed.
void SetWeight(merchant::WeightFormat& weight, const merchant::Value& value) {
  if (const auto* number = std::get_if<double>(&value)) weight.SetValue(*number);
  else weight.SetValue(merchant::ValueText(value));
}

void SetMoney(merchant::MoneyFormat& money, const merchant::Value& value) {
  if (const auto* number = std::get_if<double>(&value)) money.SetValue(*number);
  else money.SetValue(merchant::ValueText(value));
}

void SetPercent(merchant::PercentFormat& percent, const merchant::Value& value) {
  if (const auto* number = std::get_if<double>(&value)) percent.SetValue(*number);
  else percent.SetValue(merchant::ValueText(value));
}

}  // namespace dmtest
