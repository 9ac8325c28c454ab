// The profile's shipping methods, each a friendly name, a selector and its carrier services,
// edited in the program's working lists and saved on OK.
#include <algorithm>

#include "config_dialogs.h"
#include "shared_procedures.h"

namespace dmtest {

// Row s of the service list stands for program_.services[s], and the other handlers rely on that
// match. A failed merchant call ends the load and leaves its description as the dialog's error, so
// the caller can still show the dialog.
void ShippingMethodDialog::Load() {
  ClearError();
  try {
    for (const auto& service : program_.services) lstServices.items.push_back(service.Name);
    lstServices.DeselectAll();
    LoadShippingMethods();
    for (const auto& record : program_.method_records) lstShippingMethods.items.push_back(record.FriendlyName);
    txtSymbol.enabled = false;
  } catch (const AutomationError& error) {
    SetError(error.description());
  }
}

// Rebuilds the working lists from the program's methods, which drops edits left over from a
// cancelled dialog. The two lists run in parallel: position i in both belongs to the same method.
void ShippingMethodDialog::LoadShippingMethods() {
  program_.method_symbols.clear();
  program_.method_records.clear();
  for (const auto& method : program_.shipping_methods) {
    program_.method_symbols.push_back(method.Symbol);
    program_.method_records.push_back(program_.merchant.ShippingMethod(method.Symbol));
  }
}

// Puts placeholders in the boxes and waits for a symbol; the new entry itself is made by
// SymbolLostFocus. The name and selector go through the ordinary edit handlers, so a method that
// is selected at this moment takes them too, while its services stay as they were.
void ShippingMethodDialog::AddClicked() {
  txtSymbol.text = "SYMBOLIC_NAME";
  FriendlyNameChanged("Friendly Name");
  SelectorClicked(merchant::kSelectorNone);
  lstServices.DeselectAll();
  txtSymbol.enabled = true;
  focus = &txtSymbol;
}

// Turns the typed symbol into a new entry. The box is locked again before any test, so an empty or
// duplicate symbol also ends the edit, and another try needs AddClicked.
void ShippingMethodDialog::SymbolLostFocus() {
  txtSymbol.enabled = false;
  const std::string& symbol = txtSymbol.text;
  if (symbol.empty()) return;
  const auto& symbols = program_.method_symbols;
  // The symbol is the key by which saving adds, updates and removes, so it must be unique in the
  // list. The comparison is exact, including case.
  if (std::find(symbols.begin(), symbols.end(), symbol) != symbols.end()) {
    messages_.Show("The shipping method " + symbol + " is already listed.", caption());
    return;
  }
  program_.method_symbols.push_back(symbol);
  // The new method starts without a selector or services, whatever the controls show; only the
  // friendly name is taken from its box.
  program_.method_records.push_back(merchant::ShippingMethodRecord{txtFriendlyName.text, merchant::kSelectorNone, {}});
  lstShippingMethods.items.push_back(txtFriendlyName.text);
  // Selecting the new row sends the following name, selector and service edits to it. With two
  // methods listed before, the new one gets index 2.
  lstShippingMethods.index = static_cast<int>(lstShippingMethods.items.size()) - 1;
}

// The box takes the text even when no method is selected, which lets a name be entered before the
// symbol creates its record.
void ShippingMethodDialog::FriendlyNameChanged(const std::string& text) {
  txtFriendlyName.text = text;
  const int i = lstShippingMethods.index;
  if (i < 0 || i >= static_cast<int>(program_.method_records.size())) return;
  program_.method_records[i].FriendlyName = text;
  lstShippingMethods.items[i] = text;
}

// Only sets the buttons and leaves the record alone, so showing a method cannot change its stored
// selector.
void ShippingMethodDialog::SetSelectorOption(int chosen) {
  for (int i = 0; i < 3; ++i) selector[i] = i == chosen;
}

void ShippingMethodDialog::SelectorClicked(int chosen) {
  SetSelectorOption(chosen);
  const int i = lstShippingMethods.index;
  if (i >= 0 && i < static_cast<int>(program_.method_records.size())) program_.method_records[i].Selector = chosen;
}

// The index is set first because FriendlyNameChanged writes to the selected row; here it writes
// the method's own name back. An index outside the records is kept as the selection, and later
// edits then find no record to change.
void ShippingMethodDialog::MethodsMouseUp(int index) {
  lstShippingMethods.index = index;
  if (index < 0 || index >= static_cast<int>(program_.method_records.size())) return;
  txtSymbol.text = program_.method_symbols[index];
  FriendlyNameChanged(program_.method_records[index].FriendlyName);
  const merchant::ShippingMethodRecord& record = program_.method_records[index];
  // A stored selector that is neither none nor cheapest is shown as quickest.
  SetSelectorOption(record.Selector == merchant::kSelectorNone       ? merchant::kSelectorNone
                    : record.Selector == merchant::kSelectorCheapest ? merchant::kSelectorCheapest
                                                                     : merchant::kSelectorQuickest);
  lstServices.DeselectAll();
  // A symbol in the record that matches no known service gets no tick but stays in the record.
  for (std::size_t s = 0; s < program_.services.size() && s < lstServices.selected.size(); ++s) {
    const auto& symbols = record.ServiceSymbols;
    if (std::find(symbols.begin(), symbols.end(), program_.services[s].Symbol) != symbols.end()) lstServices.selected[s] = true;
  }
}

void ShippingMethodDialog::ServicesMouseUp(int index, bool selected) {
  if (index < 0 || index >= static_cast<int>(lstServices.selected.size())) return;
  lstServices.index = index;
  lstServices.selected[index] = selected;
  const int i = lstShippingMethods.index;
  if (i < 0 || i >= static_cast<int>(program_.method_records.size())) return;
  merchant::SimpleList symbols = program_.method_records[i].ServiceSymbols;
  const std::string& symbol = program_.services[index].Symbol;
  // Here -1 means the symbol is not listed, so ticking a service twice adds it once. Symbols keep
  // the order of the clicks: ticking services 3 and then 0 stores 3's symbol first.
  int last = -1;
  for (std::size_t p = 0; p < symbols.size(); ++p) {
    if (symbols[p] == symbol) last = static_cast<int>(p);
  }
  if (selected && last < 0) symbols.push_back(symbol);
  if (!selected && last >= 0) symbols.erase(symbols.begin() + last);
  program_.method_records[i].ServiceSymbols = symbols;
}

void ShippingMethodDialog::DeleteClicked() {
  const int i = lstShippingMethods.index;
  if (i < 0 || i >= static_cast<int>(program_.method_records.size())) return;
  program_.method_symbols.erase(program_.method_symbols.begin() + i);
  program_.method_records.erase(program_.method_records.begin() + i);
  lstShippingMethods.items.erase(lstShippingMethods.items.begin() + i);
  // The rows below have moved up by one, so keeping the old index would send the next edit to a
  // different method.
  lstShippingMethods.index = -1;
  txtSymbol.text.clear();
  txtFriendlyName.text.clear();
  selector = {};
  lstServices.DeselectAll();
}

void ShippingMethodDialog::OK() {
  ClearError();
  try {
    SaveShippingMethods();
  } catch (const AutomationError& error) {
    SetError(error.description());
  }
  // The dialog closes after a failed save as well; the error stays set for the caller to read.
  Hide();
}

// The listed methods are added or updated first and those no longer listed removed last, so a
// failure midway loses no method.
void ShippingMethodDialog::SaveShippingMethods() {
  IMerchant& m = program_.merchant;
  // Looks in the program's method list, which this dialog's edits leave alone. A method deleted
  // and added again under the same symbol therefore counts as present and is updated in place.
  const auto stood = [this](const std::string& symbol) {
    return std::any_of(program_.shipping_methods.begin(), program_.shipping_methods.end(),
                       [&](const auto& method) { return method.Symbol == symbol; });
  };
  for (std::size_t i = 0; i < program_.method_symbols.size(); ++i) {
    const std::string& symbol = program_.method_symbols[i];
    const merchant::ShippingMethodRecord& record = program_.method_records[i];
    // A new method must exist before its name, selector and services can be set on it.
    if (!stood(symbol)) m.AddShippingMethod(symbol);
    m.SetShippingMethodName(symbol, record.FriendlyName);
    m.SetShippingMethodSelector(symbol, record.Selector);
    m.SetShippingMethodServices(symbol, record.ServiceSymbols);
  }
  const auto& symbols = program_.method_symbols;
  for (const auto& method : program_.shipping_methods) {
    if (std::find(symbols.begin(), symbols.end(), method.Symbol) == symbols.end()) m.RemoveShippingMethod(method.Symbol);
  }
}

}  // namespace dmtest
