// The merchant shipping object as its callers see it: profiles and their four setting groups,
// the lists of countries, languages, shipping methods and carrier services, holidays and
// non-shipping weekdays, and one order at a time that is rated or confirmed into results.
//
// Every failing operation throws AutomationError with the description callers show.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/com/hresult.h"

namespace merchant {

class AutomationError : public std::runtime_error {
 public:
  AutomationError(platform::com::HRESULT code, const std::string& description)
      : std::runtime_error(description), code_(code) {}
  platform::com::HRESULT code() const { return code_; }
  const char* description() const { return what(); }

 private:
  platform::com::HRESULT code_;
};

// An identifier and the name shown to users.
struct MerchantListItem {
  std::string Symbol;
  std::string Name;
};
using MerchantList = std::vector<MerchantListItem>;
using SimpleList = std::vector<std::string>;

enum Selector : int { kSelectorNone = 0, kSelectorCheapest = 1, kSelectorQuickest = 2 };

struct ShippingMethodRecord {
  std::string FriendlyName;
  int Selector = kSelectorNone;
  SimpleList ServiceSymbols;
};

// A setting, order or line attribute: empty (never written), text or number.
using Value = std::variant<std::monostate, std::string, double>;
std::string ValueText(const Value& value);

// Holiday names to their dates, in the order they were added.
using Holidays = std::vector<std::pair<std::string, std::string>>;

// One result of Rate or Confirm; a key that is absent reads as Null.
using Result = std::map<std::string, std::string>;
std::optional<std::string> ResultValue(const Result& result, const std::string& key);

enum class SettingGroup { kPacking, kRating, kHandling, kShipping };

class IMerchant {
 public:
  virtual ~IMerchant() = default;

  virtual void Connect(const std::string& profile) = 0;
  virtual std::string CurrentProfile() = 0;
  virtual SimpleList ProfileNames() = 0;
  virtual MerchantListItem ProfileCountry(const std::string& profile) = 0;
  virtual MerchantListItem ProfileLanguage(const std::string& profile) = 0;
  virtual void AddProfile(const std::string& profile, const std::string& country, const std::string& language) = 0;
  virtual void DeleteProfile(const std::string& profile) = 0;
  virtual void LockProfile(const std::string& profile, bool lock) = 0;
  virtual bool IsProfileLocked(const std::string& profile) = 0;

  // The current profile's settings by key: the value last written, empty when none was.
  virtual Value Setting(SettingGroup group, const std::string& key) = 0;
  virtual void SetSetting(SettingGroup group, const std::string& key, const Value& value) = 0;

  virtual MerchantList Countries() = 0;
  virtual MerchantList Languages() = 0;
  virtual MerchantList ShippingMethods() = 0;
  virtual MerchantList Services() = 0;

  virtual ShippingMethodRecord ShippingMethod(const std::string& symbol) = 0;
  virtual void AddShippingMethod(const std::string& symbol) = 0;
  virtual void RemoveShippingMethod(const std::string& symbol) = 0;
  virtual void SetShippingMethodName(const std::string& symbol, const std::string& name) = 0;
  virtual void SetShippingMethodSelector(const std::string& symbol, int selector) = 0;
  virtual void SetShippingMethodServices(const std::string& symbol, const SimpleList& services) = 0;

  virtual std::vector<int> NonShippingDays() = 0;
  virtual void AddNonShippingDay(int weekday) = 0;
  virtual void RemoveNonShippingDay(int weekday) = 0;
  virtual Holidays HolidayDates() = 0;
  virtual void AddHoliday(const std::string& name, const std::string& date) = 0;
  virtual void RemoveHoliday(const std::string& name) = 0;

  virtual void NewOrder() = 0;
  virtual void SetOrderAttribute(const std::string& key, const Value& value) = 0;
  virtual std::int32_t AddLineItem() = 0;
  virtual void SetLineQuantity(std::int32_t line, std::int16_t quantity) = 0;
  virtual void SetLineAttribute(std::int32_t line, const std::string& key, const Value& value) = 0;
  virtual void SetShipMethod(const std::string& symbol) = 0;
  virtual void Rate() = 0;
  virtual void Confirm() = 0;
  virtual std::int32_t ResultCount() = 0;
  virtual Result ResultAt(std::int32_t index) = 0;
};

}  // namespace merchant
