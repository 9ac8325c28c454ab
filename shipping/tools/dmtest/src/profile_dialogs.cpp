/*
 * Fills the profile dialogs from the merchant object and the program's country and language lists,
 * and carries out the chosen action on OK. Each OK makes at most one merchant call, stores a
 * failure as the dialog's error and hides the dialog either way, so the opener reports it. Combo
 * indexes double as indexes into the program's lists, so those must not change while a dialog is
 * open.
 */
#include "profile_dialogs.h"

#include "shared_procedures.h"

namespace dmtest {
namespace {

// The position of the item whose symbol is the given one, -1 when none is.
int PositionOf(const MerchantList& list, const std::string& symbol, ListControl& combo) {
  int found = -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    combo.items.push_back(list[i].Name);
    if (list[i].Symbol == symbol) found = static_cast<int>(i);
  }
  return found;
}

}  // namespace

void ConnectDialog::Load() {
  ClearError();
  try {
    const merchant::SimpleList names = program_.merchant.ProfileNames();
    const std::string current = program_.merchant.CurrentProfile();
    for (std::size_t i = 0; i < names.size(); ++i) {
      cmbProfile.items.push_back(names[i]);
      // With no current profile matching, the index keeps its initial -1 and nothing is
      // preselected.
      if (names[i] == current) cmbProfile.index = static_cast<int>(i);
    }
  } catch (const AutomationError& error) {
    SetError(error.description());
    Hide();
  }
}

void ConnectDialog::OK() {
  ClearError();
  try {
    // With nothing selected Text() is empty, and the merchant object is left to judge an empty
    // name.
    program_.merchant.Connect(cmbProfile.Text());
  } catch (const AutomationError& error) {
    SetError(error.description());
  }
  Hide();
}

void AddProfileDialog::UserNameGotFocus() { SelectAllText(txtUserName); }

void AddProfileDialog::Load() {
  ClearError();
  cmbCountry.index = PositionOf(program_.countries, program_.locale.Country().Symbol, cmbCountry);
  cmbLanguage.index = PositionOf(program_.languages, program_.locale.Language().Symbol, cmbLanguage);
}

void AddProfileDialog::OK() {
  ClearError();
  const bool has_country = cmbCountry.index >= 0 && cmbCountry.index < static_cast<int>(program_.countries.size());
  const bool has_language = cmbLanguage.index >= 0 && cmbLanguage.index < static_cast<int>(program_.languages.size());
  if (!has_country || !has_language) {
    // When both are missing, the country is the one named.
    SetError(has_country ? "No language is selected" : "No country is selected");
    Hide();
    return;
  }
  const merchant::MerchantListItem country = program_.countries[cmbCountry.index];
  const merchant::MerchantListItem language = program_.languages[cmbLanguage.index];
  try {
    program_.merchant.AddProfile(txtUserName.text, country.Symbol, language.Symbol);
  } catch (const AutomationError& error) {
    SetError(error.description());
  }
  Hide();
}

void DeleteProfileDialog::Load() {
  ClearError();
  try {
    for (const std::string& name : program_.merchant.ProfileNames()) cmbProfile.items.push_back(name);
    // An empty list gives 0 - 1 = -1, which is the value for no selection.
    cmbProfile.index = static_cast<int>(cmbProfile.items.size()) - 1;
  } catch (const AutomationError& error) {
    // Unlike the connect dialog, this one stays visible after a failed load; OK and Cancel both
    // clear the error first.
    SetError(error.description());
  }
}

void DeleteProfileDialog::OK() {
  ClearError();
  try {
    program_.merchant.DeleteProfile(cmbProfile.Text());
  } catch (const AutomationError& error) {
    SetError(error.description());
  }
  Hide();
}

// The profile list comes from the inherited Load; the tick is passed as the wanted state, so
// unticked asks for unlocked.
void LockProfileDialog::OK() {
  ClearError();
  try {
    program_.merchant.LockProfile(cmbProfile.Text(), chkLocked.checked);
  } catch (const AutomationError& error) {
    SetError(error.description());
  }
  Hide();
}

}  // namespace dmtest
