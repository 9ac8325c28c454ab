// The rating settings, the shipping weekdays and the holidays. The holidays are edited in the
// program's working lists and reach the object only on OK.
#include <algorithm>

#include "config_dialogs.h"
#include "shared_procedures.h"

namespace dmtest {
namespace {

using merchant::SettingGroup;
using merchant::ValueText;

}  // namespace

void RatingDialog::Load() {
  ClearError();
  IMerchant& m = program_.merchant;
  try {
    txtShipper.text = ValueText(m.Setting(SettingGroup::kRating, "SHIPPER"));
    txtFulfill.text = ValueText(m.Setting(SettingGroup::kRating, "FULFILL"));
    chkShowErrors.checked = ValueText(m.Setting(SettingGroup::kRating, "SHOWERRORS")) == "TRUE";
    // All days start ticked and the stored non-shipping days are then unticked, so a ticked box
    // means shipping happens that day.
    for (CheckBox& day : weekdays) day.checked = true;
    for (int day : m.NonShippingDays()) {
      // Day numbers index the seven boxes from 0 to 6; others are ignored, not written past the
      // array.
      if (day >= 0 && day < 7) weekdays[day].checked = false;
    }
    LoadHolidays();
    lstHolidays.items = program_.holiday_names;
    txtName.enabled = false;
  } catch (const AutomationError&) {
    // the boxes keep what was loaded
  }
}

// Names and dates are kept in two lists where the same index is the same holiday. Every edit must
// change both, and the list box's items as well.
void RatingDialog::LoadHolidays() {
  program_.holiday_names.clear();
  program_.holiday_dates.clear();
  for (const auto& [name, date] : program_.merchant.HolidayDates()) {
    program_.holiday_names.push_back(name);
    program_.holiday_dates.push_back(date);
  }
}

// Only prepares the boxes; the holiday joins the lists when the name box loses focus.
void RatingDialog::AddClicked() {
  txtName.text = "Enter the holiday name";
  txtDate.text = "MM/DD/YYYY";
  txtName.enabled = true;
  focus = &txtName;
}

void RatingDialog::NameLostFocus() {
  if (!txtName.text.empty()) {
    lstHolidays.items.push_back(txtName.text);
    program_.holiday_names.push_back(txtName.text);
    program_.holiday_dates.push_back(txtDate.text);
    // Selects the new entry, so a date typed next goes to it: with three holidays before, the new
    // one is index 3. It must come after the pushes, as the handler checks the index against the
    // working list.
    HolidayClicked(static_cast<int>(lstHolidays.items.size()) - 1);
  }
  txtName.enabled = false;
}

void RatingDialog::HolidayClicked(int index) {
  lstHolidays.index = index;
  if (index < 0 || index >= static_cast<int>(program_.holiday_names.size())) return;
  txtName.text = program_.holiday_names[index];
  txtDate.text = program_.holiday_dates[index];
}

void RatingDialog::DateLostFocus() {
  const int i = lstHolidays.index;
  if (i < 0 || i >= static_cast<int>(program_.holiday_dates.size())) return;
  // An empty date is refused and the working list keeps the earlier one.
  if (txtDate.text.empty()) {
    messages_.Show("Invalid date field (format is MM/DD/YYYY).", "Error!");
    return;
  }
  program_.holiday_dates[i] = txtDate.text;
}

void RatingDialog::DeleteClicked() {
  const int i = lstHolidays.index;
  if (i < 0 || i >= static_cast<int>(program_.holiday_names.size())) return;
  program_.holiday_names.erase(program_.holiday_names.begin() + i);
  program_.holiday_dates.erase(program_.holiday_dates.begin() + i);
  lstHolidays.items.erase(lstHolidays.items.begin() + i);
  // Dropping the selection matters because the next holiday has moved into this index, and
  // DateLostFocus would otherwise write to it.
  lstHolidays.index = -1;
  txtName.text.clear();
  txtDate.text.clear();
}

void RatingDialog::OK() {
  ClearError();
  IMerchant& m = program_.merchant;
  try {
    m.SetSetting(SettingGroup::kRating, "SHIPPER", txtShipper.text);
    m.SetSetting(SettingGroup::kRating, "FULFILL", txtFulfill.text);
    m.SetSetting(SettingGroup::kRating, "SHOWERRORS", std::string(chkShowErrors.checked ? "TRUE" : "FALSE"));
    // Runs after the plain settings, so a failure in one of those leaves weekdays and holidays as
    // stored.
    SaveWeekdays();
    SaveHolidays();
  } catch (const AutomationError& error) {
    SetError(error.description());
  }
  Hide();
}

// Only the days whose box changed are sent, so a failure midway leaves every other day as stored.
void RatingDialog::SaveWeekdays() {
  IMerchant& m = program_.merchant;
  bool stored_off[7] = {};
  for (int day : m.NonShippingDays()) {
    if (day >= 0 && day < 7) stored_off[day] = true;
  }
  // If days 0 and 6 are stored as off and the user leaves 5 and 6 unticked, day 0 is removed, day
  // 5 is added and day 6 causes no call.
  for (int day = 0; day < 7; ++day) {
    if (weekdays[day].checked && stored_off[day]) m.RemoveNonShippingDay(day);
    if (!weekdays[day].checked && !stored_off[day]) m.AddNonShippingDay(day);
  }
}

// Only what is gone or changed leaves the object, and only what is new or changed is added, so a
// failure midway loses no holiday the user kept.
void RatingDialog::SaveHolidays() {
  IMerchant& m = program_.merchant;
  const merchant::Holidays stored = m.HolidayDates();
  // Name and date must both match, so a holiday with a new date counts as gone under its old date
  // and as new under the other.
  const auto kept = [this](const std::string& name, const std::string& date) {
    for (std::size_t i = 0; i < program_.holiday_names.size(); ++i) {
      if (program_.holiday_names[i] == name && program_.holiday_dates[i] == date) return true;
    }
    return false;
  };
  // Removal goes by name alone, so it runs before the additions; otherwise removing the old date
  // of a holiday could take the newly added one with it.
  for (const auto& [name, date] : stored) {
    if (!kept(name, date)) m.RemoveHoliday(name);
  }
  for (std::size_t i = 0; i < program_.holiday_names.size(); ++i) {
    const std::pair<std::string, std::string> entry{program_.holiday_names[i], program_.holiday_dates[i]};
    // Compared with the list read at the start, so entries that were kept are not added a second
    // time.
    if (std::find(stored.begin(), stored.end(), entry) == stored.end()) m.AddHoliday(entry.first, entry.second);
  }
}

}  // namespace dmtest
