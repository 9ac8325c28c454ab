// The stand-in's operations: profiles, settings, methods, days and the order.
#include "merchant/stand_in.h"

#include <algorithm>
#include <initializer_list>

#include "merchant/catalogue.h"

namespace merchant {
namespace {

using platform::com::E_ACCESSDENIED;
using platform::com::E_FAIL;
using platform::com::E_INVALIDARG;

// Indexed by SettingGroup, so the order must match the enum. The names appear in the call log and
// are also what FailCall expects; reading and writing a setting share one name.
const char* const kGroupNames[] = {"PackingSetting", "RatingSetting", "HandlingSetting", "ShippingSetting"};

// Arguments are joined by a comma and a blank, and an empty list still gets its parentheses, as in
// "Rate()".
std::string CallText(const char* name, std::initializer_list<std::string> args) {
  std::string text = name;
  text += '(';
  bool first = true;
  for (const std::string& arg : args) {
    if (!first) text += ", ";
    text += arg;
    first = false;
  }
  return text + ')';
}

[[noreturn]] void Fail(platform::com::HRESULT code, const std::string& description) {
  throw AutomationError(code, description);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Numbers are written with up to 15 significant digits and no trailing zeros, so 12.50 gives
// "12.5" and 3.0 gives "3". A value never written gives an empty text.
std::string ValueText(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<double>(&value)) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", *number);
    return buffer;
  }
  return "";
}

// Keeps an absent key apart from an empty text: after a successful Rate, ERRMESSAGE is present but
// empty, while TRACKING_NUMBER is absent.
std::optional<std::string> ResultValue(const Result& result, const std::string& key) {
  const auto found = result.find(key);
  if (found == result.end()) return std::nullopt;
  return found->second;
}

MerchantStandIn::MerchantStandIn(std::string store_path) : store_path_(std::move(store_path)) {
  Load();
  // Must follow Load: the default profile is added only when there are still no profiles after it.
  if (profiles_.empty()) profiles_["ADMIN"] = ProfileData::Make("US", "EN");
}

// Keeps one plan per operation; a second request for the same name replaces the first.
void MerchantStandIn::FailCall(const std::string& operation, int nth) { failures_[operation] = nth; }

// Public operations call this before they check or change anything, so a planned failure leaves
// the state as it was. The call is recorded first and therefore shows up in the log even when it
// throws.
void MerchantStandIn::Enter(const std::string& call, const std::string& operation) {
  calls_.push_back(call);
  const auto planned = failures_.find(operation);
  if (planned == failures_.end()) return;
  // With nth = 2 the first call lowers the count to 1 and passes; the second lowers it to 0 and
  // throws. The plan is then erased, so the third call works again.
  if (--planned->second > 0) return;
  failures_.erase(planned);
  Fail(E_FAIL, operation + " failed as the test asked");
}

// The reference points into the map and stays valid until that profile is erased.
ProfileData& MerchantStandIn::Profile(const std::string& name) {
  const auto found = profiles_.find(name);
  if (found == profiles_.end()) Fail(E_INVALIDARG, "Profile " + Quoted(name) + " does not exist");
  return found->second;
}

// The connection is kept as a name and looked up each time, so no pointer can outlive a deleted
// profile.
ProfileData& MerchantStandIn::Current() {
  if (current_.empty()) Fail(E_FAIL, "No profile is connected");
  return Profile(current_);
}

// Operations that change the current profile's settings, methods or days go through here, which
// makes this the one place where the lock is enforced for them.
ProfileData& MerchantStandIn::Writable() {
  ProfileData& profile = Current();
  if (profile.locked) Fail(E_ACCESSDENIED, "Profile " + Quoted(current_) + " is locked");
  return profile;
}

// The reference points into the method vector, so adding or removing a method may invalidate it.
// The lock is not looked at here; callers that write must call Writable first.
ShippingMethodRecord& MerchantStandIn::Method(const std::string& symbol) {
  for (auto& [name, record] : Current().methods) {
    if (name == symbol) return record;
  }
  Fail(E_INVALIDARG, "Shipping method " + Quoted(symbol) + " does not exist");
}

void MerchantStandIn::Connect(const std::string& profile) {
  Enter(CallText("Connect", {profile}), "Connect");
  // An empty name disconnects. An unknown name throws before current_ is touched, so the previous
  // connection remains.
  if (!profile.empty()) Profile(profile);
  current_ = profile;
}

std::string MerchantStandIn::CurrentProfile() {
  Enter(CallText("CurrentProfile", {}), "CurrentProfile");
  return current_;
}

SimpleList MerchantStandIn::ProfileNames() {
  Enter(CallText("ProfileNames", {}), "ProfileNames");
  SimpleList names;
  // The names come out sorted, since the map orders by key, and not in the order they were added.
  for (const auto& entry : profiles_) names.push_back(entry.first);
  return names;
}

MerchantListItem MerchantStandIn::ProfileCountry(const std::string& profile) {
  Enter(CallText("ProfileCountry", {profile}), "ProfileCountry");
  // Used without a null check, which relies on the stored country being in the catalogue;
  // AddProfile refuses any other.
  const CountryEntry* country = FindCountry(Profile(profile).country);
  return {country->symbol, country->name};
}

MerchantListItem MerchantStandIn::ProfileLanguage(const std::string& profile) {
  Enter(CallText("ProfileLanguage", {profile}), "ProfileLanguage");
  const std::string& symbol = Profile(profile).language;
  for (const MerchantListItem& language : LanguageList()) {
    if (language.Symbol == symbol) return language;
  }
  Fail(E_FAIL, "Profile " + Quoted(profile) + " has no language");
}

// All checks run before the map is touched, so a refused call adds nothing. The new profile starts
// unlocked and is not connected by this.
void MerchantStandIn::AddProfile(const std::string& profile, const std::string& country, const std::string& language) {
  Enter(CallText("AddProfile", {profile, country, language}), "AddProfile");
  if (profile.empty()) Fail(E_INVALIDARG, "A profile needs a name");
  if (profiles_.count(profile) != 0) Fail(E_INVALIDARG, "Profile " + Quoted(profile) + " already exists");
  if (FindCountry(country) == nullptr) Fail(E_INVALIDARG, "Unknown country " + Quoted(country));
  const MerchantList languages = LanguageList();
  if (std::none_of(languages.begin(), languages.end(), [&](const auto& item) { return item.Symbol == language; })) {
    Fail(E_INVALIDARG, "Unknown language " + Quoted(language));
  }
  profiles_[profile] = ProfileData::Make(country, language);
  Save();
}

void MerchantStandIn::DeleteProfile(const std::string& profile) {
  Enter(CallText("DeleteProfile", {profile}), "DeleteProfile");
  // Called only for its throw: erasing an unknown name would otherwise pass silently.
  Profile(profile);
  profiles_.erase(profile);
  // Deleting the connected profile disconnects it, and calls that need a profile then fail until
  // the next Connect.
  if (current_ == profile) current_.clear();
  Save();
}

void MerchantStandIn::LockProfile(const std::string& profile, bool lock) {
  Enter(CallText("LockProfile", {profile, lock ? "True" : "False"}), "LockProfile");
  // Goes through Profile and not Writable, because a locked profile could otherwise not be
  // unlocked.
  Profile(profile).locked = lock;
  Save();
}

bool MerchantStandIn::IsProfileLocked(const std::string& profile) {
  Enter(CallText("IsProfileLocked", {profile}), "IsProfileLocked");
  return Profile(profile).locked;
}

Value MerchantStandIn::Setting(SettingGroup group, const std::string& key) {
  const char* name = kGroupNames[static_cast<int>(group)];
  Enter(CallText(name, {key}), name);
  const auto& settings = Current().settings[static_cast<int>(group)];
  const auto found = settings.find(key);
  // Uses find so that reading a missing key does not create an entry.
  return found == settings.end() ? Value{} : found->second;
}

void MerchantStandIn::SetSetting(SettingGroup group, const std::string& key, const Value& value) {
  const char* name = kGroupNames[static_cast<int>(group)];
  Enter(CallText(name, {key, ValueText(value)}), name);
  // Writable throws before the key is created, so a locked profile gains no entry.
  Writable().settings[static_cast<int>(group)][key] = value;
  Save();
}

MerchantList MerchantStandIn::Countries() {
  Enter(CallText("Countries", {}), "Countries");
  MerchantList list;
  for (const CountryEntry& entry : CountryTable()) list.push_back({entry.symbol, entry.name});
  return list;
}

MerchantList MerchantStandIn::Languages() {
  Enter(CallText("Languages", {}), "Languages");
  return LanguageList();
}

MerchantList MerchantStandIn::ShippingMethods() {
  Enter(CallText("ShippingMethods", {}), "ShippingMethods");
  MerchantList list;
  for (const auto& [symbol, record] : Current().methods) list.push_back({symbol, record.FriendlyName});
  return list;
}

MerchantList MerchantStandIn::Services() {
  Enter(CallText("Services", {}), "Services");
  MerchantList list;
  for (const ServiceEntry& entry : ServiceTable()) list.push_back({entry.symbol, entry.name});
  return list;
}

ShippingMethodRecord MerchantStandIn::ShippingMethod(const std::string& symbol) {
  Enter(CallText("ShippingMethod", {symbol}), "ShippingMethod");
  // Returns a copy; changing it does not affect the profile.
  return Method(symbol);
}

void MerchantStandIn::AddShippingMethod(const std::string& symbol) {
  Enter(CallText("AddShippingMethod", {symbol}), "AddShippingMethod");
  // The lock is checked first, so a locked profile reports access denied even for an empty or
  // duplicate symbol.
  ProfileData& profile = Writable();
  if (symbol.empty()) Fail(E_INVALIDARG, "A shipping method needs a symbol");
  for (const auto& entry : profile.methods) {
    if (entry.first == symbol) Fail(E_INVALIDARG, "Shipping method " + Quoted(symbol) + " already exists");
  }
  // A new method has no name, no selector and no services, and goes to the end, which is the order
  // ShippingMethods lists.
  profile.methods.push_back({symbol, ShippingMethodRecord{}});
  Save();
}

void MerchantStandIn::RemoveShippingMethod(const std::string& symbol) {
  Enter(CallText("RemoveShippingMethod", {symbol}), "RemoveShippingMethod");
  auto& methods = Writable().methods;
  const auto found = std::find_if(methods.begin(), methods.end(), [&](const auto& entry) { return entry.first == symbol; });
  if (found == methods.end()) Fail(E_INVALIDARG, "Shipping method " + Quoted(symbol) + " does not exist");
  methods.erase(found);
  Save();
}

void MerchantStandIn::SetShippingMethodName(const std::string& symbol, const std::string& name) {
  Enter(CallText("SetShippingMethodName", {symbol, name}), "SetShippingMethodName");
  // Called for the lock check alone, since Method does not make it.
  Writable();
  Method(symbol).FriendlyName = name;
  Save();
}

void MerchantStandIn::SetShippingMethodSelector(const std::string& symbol, int selector) {
  Enter(CallText("SetShippingMethodSelector", {symbol, std::to_string(selector)}), "SetShippingMethodSelector");
  Writable();
  // The range check relies on the selectors being consecutive, 0 to 2.
  if (selector < kSelectorNone || selector > kSelectorQuickest) Fail(E_INVALIDARG, "Unknown selector " + std::to_string(selector));
  Method(symbol).Selector = selector;
  Save();
}

void MerchantStandIn::SetShippingMethodServices(const std::string& symbol, const SimpleList& services) {
  std::string joined;
  // The log shows the list as one argument separated by blanks, such as "UPS_GND UPS_2DA".
  for (const std::string& service : services) joined += (joined.empty() ? "" : " ") + service;
  Enter(CallText("SetShippingMethodServices", {symbol, joined}), "SetShippingMethodServices");
  Writable();
  // Every symbol is checked before the assignment, so one unknown service leaves the old list
  // whole. An empty list is accepted and clears it.
  for (const std::string& service : services) {
    if (FindService(service) == nullptr) Fail(E_INVALIDARG, "Unknown service " + Quoted(service));
  }
  Method(symbol).ServiceSymbols = services;
  Save();
}

std::vector<int> MerchantStandIn::NonShippingDays() {
  Enter(CallText("NonShippingDays", {}), "NonShippingDays");
  const auto& days = Current().non_shipping_days;
  // Taken from a set, so the days are ascending and free of duplicates.
  return {days.begin(), days.end()};
}

void MerchantStandIn::AddNonShippingDay(int weekday) {
  Enter(CallText("AddNonShippingDay", {std::to_string(weekday)}), "AddNonShippingDay");
  ProfileData& profile = Writable();
  // The range is that of tm_wday, with 0 for Sunday, because ArriveDate compares the two directly.
  if (weekday < 0 || weekday > 6) Fail(E_INVALIDARG, "No weekday " + std::to_string(weekday));
  profile.non_shipping_days.insert(weekday);
  Save();
}

void MerchantStandIn::RemoveNonShippingDay(int weekday) {
  Enter(CallText("RemoveNonShippingDay", {std::to_string(weekday)}), "RemoveNonShippingDay");
  // Removing a day that is not in the set does nothing and does not throw, unlike RemoveHoliday.
  Writable().non_shipping_days.erase(weekday);
  Save();
}

Holidays MerchantStandIn::HolidayDates() {
  // Recorded as "Holidays", so FailCall needs that name and not the method's own.
  Enter(CallText("Holidays", {}), "Holidays");
  return Current().holidays;
}

void MerchantStandIn::AddHoliday(const std::string& name, const std::string& date) {
  Enter(CallText("AddHoliday", {name, date}), "AddHoliday");
  Holidays& holidays = Writable().holidays;
  if (name.empty()) Fail(E_INVALIDARG, "A holiday needs a name");
  // Names must be unique because RemoveHoliday finds its entry by name alone. The date is stored
  // as given.
  for (const auto& entry : holidays) {
    if (entry.first == name) Fail(E_INVALIDARG, "Holiday " + Quoted(name) + " already exists");
  }
  holidays.push_back({name, date});
  Save();
}

void MerchantStandIn::RemoveHoliday(const std::string& name) {
  Enter(CallText("RemoveHoliday", {name}), "RemoveHoliday");
  Holidays& holidays = Writable().holidays;
  const auto found = std::find_if(holidays.begin(), holidays.end(), [&](const auto& entry) { return entry.first == name; });
  if (found == holidays.end()) Fail(E_INVALIDARG, "Holiday " + Quoted(name) + " does not exist");
  holidays.erase(found);
  Save();
}

// Results are not cleared here: those of the previous order stay readable until the next Rate or
// Confirm. The tracking numbers also continue.
void MerchantStandIn::NewOrder() {
  Enter(CallText("NewOrder", {}), "NewOrder");
  order_.clear();
  lines_.clear();
  ship_method_.clear();
}

void MerchantStandIn::SetOrderAttribute(const std::string& key, const Value& value) {
  Enter(CallText("SetOrderAttribute", {key, ValueText(value)}), "SetOrderAttribute");
  order_[key] = value;
}

std::int32_t MerchantStandIn::AddLineItem() {
  Enter(CallText("AddLineItem", {}), "AddLineItem");
  lines_.emplace_back();
  // The size after appending serves as the line number, so the first line is 1. Its quantity
  // starts at 0, and it adds no weight until SetLineQuantity is called.
  return static_cast<std::int32_t>(lines_.size());
}

MerchantStandIn::Line& MerchantStandIn::LineAt(std::int32_t line) {
  // Line numbers start at 1. Testing for less than 1 first keeps a negative number from turning
  // into a huge one in the cast.
  if (line < 1 || static_cast<std::size_t>(line) > lines_.size()) Fail(E_INVALIDARG, "No line " + std::to_string(line));
  return lines_[line - 1];
}

void MerchantStandIn::SetLineQuantity(std::int32_t line, std::int16_t quantity) {
  Enter(CallText("SetLineQuantity", {std::to_string(line), std::to_string(quantity)}), "SetLineQuantity");
  // Checked before the line is looked up, so a bad quantity on a missing line reports the
  // quantity.
  if (quantity < 1) Fail(E_INVALIDARG, "A line's quantity must be at least 1");
  LineAt(line).quantity = quantity;
}

void MerchantStandIn::SetLineAttribute(std::int32_t line, const std::string& key, const Value& value) {
  Enter(CallText("SetLineAttribute", {std::to_string(line), key, ValueText(value)}), "SetLineAttribute");
  LineAt(line).attributes[key] = value;
}

void MerchantStandIn::SetShipMethod(const std::string& symbol) {
  Enter(CallText("SetShipMethod", {symbol}), "SetShipMethod");
  // The symbol is not checked here; an unknown one throws only at Rate or Confirm.
  ship_method_ = symbol;
}

void MerchantStandIn::Rate() {
  Enter(CallText("Rate", {}), "Rate");
  RateOrder(false);
}

void MerchantStandIn::Confirm() {
  Enter(CallText("Confirm", {}), "Confirm");
  // Prices the order afresh and replaces earlier results, so no Rate is needed beforehand.
  RateOrder(true);
}

std::int32_t MerchantStandIn::ResultCount() {
  Enter(CallText("ResultCount", {}), "ResultCount");
  return static_cast<std::int32_t>(results_.size());
}

Result MerchantStandIn::ResultAt(std::int32_t index) {
  Enter(CallText("Result", {std::to_string(index)}), "Result");
  // Results count from 0, unlike lines: with two results, 0 and 1 are valid and 2 throws.
  if (index < 0 || static_cast<std::size_t>(index) >= results_.size()) Fail(E_INVALIDARG, "No result " + std::to_string(index));
  return results_[index];
}

}  // namespace merchant
