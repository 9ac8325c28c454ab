/*
 * Turns the form's boxes into an order on the merchant object, has it rated or confirmed, and
 * shows the outcome as result rows and status text. Connecting comes first: it fills the ship
 * methods, sets the shared locale and converters from the profile and enables the commands. Rate
 * and Confirm share one path, from BuildOrder through the merchant call to ShowResults. Menu
 * handlers create a dialog, run its Load and show it unless it has already hidden itself, then
 * copy its error to the status line.
 */
#include "main_form.h"

#include <cmath>

#include "config_dialogs.h"
#include "profile_dialogs.h"
#include "shared_procedures.h"

namespace dmtest {
namespace {

constexpr const char* kProgramCaption = "Dravenport.Merchant Test Program";

// A result's "ERRCODE" as a number; Null reads as no error.
long ErrorCode(const merchant::Result& result) {
  const auto code = merchant::ResultValue(result, "ERRCODE");
  if (!code) return 0;
  double number = 0;
  // A code that is present but not numeric throws; in ShowResults this ends the fill, keeping the
  // rows already added.
  if (!merchant::ReadNumber(*code, "", "", &number)) {
    throw AutomationError(platform::com::DISP_E_TYPEMISMATCH, "Type mismatch");
  }
  return std::lround(number);
}

// A missing value and an empty one both come back as empty text, so callers that must tell them
// apart ask ResultValue directly.
std::string Item(const merchant::Result& result, const char* key) {
  return merchant::ResultValue(result, key).value_or("");
}

}  // namespace

double SystemNumber(const std::string& text, const merchant::MerchantLocale& locale) {
  double number = 0;
  if (!merchant::ReadNumber(text, locale.CurrencySign(), "", &number)) {
    throw AutomationError(platform::com::DISP_E_TYPEMISMATCH, "Type mismatch");
  }
  return number;
}

std::int16_t SystemShort(const std::string& text) {
  double number = 0;
  if (!merchant::ReadNumber(text, "", "", &number)) {
    throw AutomationError(platform::com::DISP_E_TYPEMISMATCH, "Type mismatch");
  }
  // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  // The range is tested after rounding, so 32767.4 passes as 32767 while 32767.5 becomes 32768 and
  // overflows.
  const double rounded = std::nearbyint(number);
  if (rounded < -32768 || rounded > 32767) throw AutomationError(platform::com::DISP_E_OVERFLOW, "Overflow");
  return static_cast<std::int16_t>(rounded);
}

MainForm::MainForm(Program& program, DialogHost& host, MessageShower& messages)
    : program_(program), host_(host), messages_(messages) {}

void MainForm::Load() {
  caption = std::string(kProgramCaption) + " (no user)";
  try {
    program_.countries = program_.merchant.Countries();
    program_.languages = program_.merchant.Languages();
  } catch (const AutomationError& error) {
    // A failed fetch does not stop the form from loading. If Countries throws, Languages is not
    // asked for either, and the country list is filled from whatever the program already holds.
    status = error.description();
  }
  const std::string locale_country = program_.locale.Country().Symbol;
  for (std::size_t i = 0; i < program_.countries.size(); ++i) {
    cmbCountry.items.push_back(program_.countries[i].Name);
    if (program_.countries[i].Symbol == locale_country) cmbCountry.index = static_cast<int>(i);
  }
  ResetWeightAndMoney();
  // Rating and the setting menus stay off until RefreshAfterConnect finds a current profile.
  EnableShippingCommands(false);
  EnableProfileCommands(false);
}

void MainForm::ShowDialog(Dialog& dialog) {
  status.clear();
  // A dialog whose Load failed may have hidden itself; showing it would open a dialog that is
  // already finished. Its error is still reported below.
  if (dialog.visible()) host_.ShowModal(dialog);
  if (dialog.HasError()) status = dialog.ErrorMessage();
}

void MainForm::ConnectClicked() {
  status.clear();
  ConnectDialog dialog(program_);
  dialog.Load();
  if (dialog.visible()) host_.ShowModal(dialog);
  // An error leaves the form as it was. Cancel clears the dialog's error, so a cancelled dialog
  // also goes on to the refresh, which then works with whatever profile is current.
  if (dialog.HasError()) {
    status = dialog.ErrorMessage();
    return;
  }
  try {
    RefreshAfterConnect();
  } catch (const AutomationError& error) {
    status = error.description();
  }
}

// Brings the form in line with the merchant's current profile. The locale is set first, then
// handed to the converters, and only then are the boxes reformatted.
void MainForm::RefreshAfterConnect() {
  IMerchant& m = program_.merchant;
  const std::string profile = m.CurrentProfile();
  if (!profile.empty()) {
    FillShipMethods(program_, cmbShipMethod);
    caption = std::string(kProgramCaption) + " (" + profile +
              (m.IsProfileLocked(profile) ? " profile is LOCKED)" : " profile)");
    EnableShippingCommands(true);
    // The converters get the locale through explicit calls, so a change to program_.locale must be
    // followed by the SetLocale calls below.
    program_.locale.SetCountrySymbol(m.ProfileCountry(profile).Symbol);
    program_.locale.SetLanguageSymbol(m.ProfileLanguage(profile).Symbol);
    program_.weight.SetLocale(program_.locale);
    program_.weight.SetProfileLocale(program_.locale);
    program_.percent.SetLocale(program_.locale);
    program_.money.SetLocale(program_.locale);
    program_.money.SetProfileLocale(program_.locale);
  } else {
    EnableShippingCommands(false);
    // Without a profile the locale falls back to a default-constructed one.
    program_.locale = merchant::MerchantLocale();
    program_.weight.SetLocale(program_.locale);
    program_.money.SetLocale(program_.locale);
  }
  // Must follow the locale changes, because the zero amounts are written with the converters'
  // current settings.
  ResetWeightAndMoney();
  ResetCountry();
  // The comparison is exact, so a profile named admin in lower case does not enable the Profiles
  // menu.
  EnableProfileCommands(m.CurrentProfile() == "ADMIN");
}

void MainForm::AddProfileClicked() {
  AddProfileDialog dialog(program_);
  dialog.Load();
  ShowDialog(dialog);
}

void MainForm::DeleteProfileClicked() {
  DeleteProfileDialog dialog(program_);
  dialog.Load();
  ShowDialog(dialog);
}

void MainForm::LockProfileClicked() {
  LockProfileDialog dialog(program_);
  dialog.Load();
  ShowDialog(dialog);
}

void MainForm::PackingClicked() {
  PackingDialog dialog(program_);
  dialog.Load();
  ShowDialog(dialog);
}

void MainForm::RatingClicked() {
  RatingDialog dialog(program_, messages_);
  dialog.Load();
  ShowDialog(dialog);
}

void MainForm::HandlingClicked() {
  HandlingDialog dialog(program_);
  dialog.Load();
  ShowDialog(dialog);
}

void MainForm::ShippingClicked() {
  ShippingDialog dialog(program_);
  dialog.Load();
  ShowDialog(dialog);
}

void MainForm::ShippingMethodsClicked() {
  ShippingMethodDialog dialog(program_, messages_);
  dialog.Load();
  ShowDialog(dialog);
  // Returning here keeps the dialog's error in the status line.
  if (dialog.HasError()) return;
  try {
    // The dialog may have changed the methods, and BuildOrder maps the combo's index onto the
    // program's lists, so both are refreshed together. The selection goes back to the first entry.
    FillShipMethods(program_, cmbShipMethod);
  } catch (const AutomationError& error) {
    status = error.description();
  }
}

// Clears each box and runs its formatter, as if the user had emptied it and moved on; a blank
// value thus turns into a formatted zero.
void MainForm::ResetWeightAndMoney() {
  for (OrderLineBoxes& line : lines) {
    line.txtWeight.text.clear();
    FormatWeight(line);
  }
  for (OrderLineBoxes& line : lines) {
    line.txtValue.text.clear();
    FormatValue(line);
  }
}

void MainForm::FormatWeight(OrderLineBoxes& line) { FormatWeightBox(program_, line.txtWeight); }
void MainForm::FormatValue(OrderLineBoxes& line) { FormatMoneyBox(program_, line.txtValue); }

void MainForm::ResetCountry() {
  // Stays -1 when the locale's country is not in the list, and BuildOrder then refuses the order
  // until the user picks one.
  cmbCountry.index = -1;
  const std::string symbol = program_.locale.Country().Symbol;
  for (std::size_t i = 0; i < program_.countries.size(); ++i) {
    if (program_.countries[i].Symbol == symbol) {
      cmbCountry.index = static_cast<int>(i);
      break;
    }
  }
}

// Starts a new order and fills it from the boxes. Missing selections and unreadable numbers throw
// AutomationError, which RateOrConfirm catches before anything is rated or confirmed.
void MainForm::BuildOrder() {
  IMerchant& m = program_.merchant;
  m.NewOrder();
  const int i = cmbShipMethod.index;
  const int methods = static_cast<int>(program_.shipping_methods.size());
  if (i < 0 || i >= methods + static_cast<int>(program_.services.size())) {
    throw AutomationError(platform::com::E_INVALIDARG, "No ship method is selected");
  }
  // The combo lists the methods first and the services after them, as FillShipMethods adds them.
  // With 2 methods and 3 services, index 1 is the second method and index 3 is services[1].
  m.SetShipMethod(i < methods ? program_.shipping_methods[i].Symbol : program_.services[i - methods].Symbol);
  m.SetOrderAttribute("CONSIGNEE_NAME", txtCompany.text);
  m.SetOrderAttribute("CONSIGNEE_ADDRESS1", txtAddress1.text);
  m.SetOrderAttribute("CONSIGNEE_ADDRESS2", txtAddress2.text);
  m.SetOrderAttribute("CONSIGNEE_CITY", txtCity.text);
  m.SetOrderAttribute("CONSIGNEE_STATE", txtState.text);
  m.SetOrderAttribute("CONSIGNEE_POSTALCODE", txtPostalCode.text);
  if (cmbCountry.index < 0 || cmbCountry.index >= static_cast<int>(program_.countries.size())) {
    throw AutomationError(platform::com::E_INVALIDARG, "No country is selected");
  }
  m.SetOrderAttribute("CONSIGNEE_COUNTRYID", program_.countries[cmbCountry.index].Symbol);
  double subtotal = 0;
  for (OrderLineBoxes& boxes : lines) {
    // An empty quantity marks an unused line; its other boxes are ignored and no line item is
    // created.
    if (boxes.txtQty.text.empty()) continue;
    const std::int32_t line = m.AddLineItem();
    const std::int16_t quantity = SystemShort(boxes.txtQty.text);
    m.SetLineQuantity(line, quantity);
    m.SetLineAttribute(line, "SKU", boxes.txtSku.text);
    // The shared weight converter reads the text in the profile's locale, and its value is taken
    // at once, before the next line overwrites it.
    program_.weight.SetValue(boxes.txtWeight.text);
    m.SetLineAttribute(line, "WEIGHT", program_.weight.Value());
    const double value = SystemNumber(boxes.txtValue.text, program_.locale);
    // The handling charge may be a percentage of this subtotal, so it counts every unit.
    subtotal += quantity * value;
    m.SetLineAttribute(line, "VALUE", value);
    // The box asks whether to pack with other goods while the attribute says the opposite, so a
    // ticked box sends FALSE.
    m.SetLineAttribute(line, "NO_PACK", std::string(boxes.chkNoPack.checked ? "FALSE" : "TRUE"));
  }
  // Two units at 5.00 and one at 3.50 make 2 * 5.00 + 1 * 3.50 = 13.5.
  m.SetOrderAttribute("ORDER_SUBTOTAL", merchant::ValueText(subtotal));
}

void MainForm::RateOrConfirm(bool confirm) {
  // Cleared before the order is built, so a failure does not leave the previous order's results on
  // screen.
  lstResults.clear();
  try {
    BuildOrder();
    if (confirm) program_.merchant.Confirm();
    else program_.merchant.Rate();
    ShowResults();
  } catch (const AutomationError& error) {
    status = error.description();
  }
}

void MainForm::ShowResults() {
  const std::int32_t count = program_.merchant.ResultCount();
  if (count == 0) {
    status = "No results returned";
    return;
  }
  status.clear();
  for (std::int32_t i = 0; i < count; ++i) {
    const merchant::Result r = program_.merchant.ResultAt(i);
    // The columns start as n/a and are filled only when the result has no error, so a failed
    // service still shows its name. Rows are added in result order, which ResultClicked relies on.
    ResultRow row{Item(r, "SERVICE_NAME"), "n/a", "n/a", "n/a", "n/a"};
    if (ErrorCode(r) == 0) {
      row[1] = Item(r, "TOTAL_CURRENCY");
      // The charge's presence is tested on the plain value and its currency text is shown; without
      // a charge the column keeps n/a.
      if (merchant::ResultValue(r, "HANDLING_CHARGE")) row[2] = Item(r, "HANDLING_CHARGE_CURRENCY");
      row[3] = Item(r, "COMMITMENT_NAME");
      row[4] = Item(r, "ARRIVE_DATE");
    }
    lstResults.push_back(row);
  }
}

void MainForm::ResultClicked(int item) {
  try {
    // The list view counts from 1 and the results from 0, so item 1 reads result 0. The result is
    // fetched again from the merchant because the row holds neither the error text nor the
    // tracking number.
    const merchant::Result r = program_.merchant.ResultAt(item - 1);
    if (ErrorCode(r) != 0) {
      status = Item(r, "ERRMESSAGE");
      return;
    }
    const auto tracking = merchant::ResultValue(r, "TRACKING_NUMBER");
    // A result without a tracking number clears the status line.
    status = tracking ? "Tracking No.: " + *tracking : "";
  } catch (const AutomationError& error) {
    status = error.description();
  }
}

}  // namespace dmtest
