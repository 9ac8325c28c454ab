// The merchant object stand-in. It starts with the profile "ADMIN" (United States, English),
// keeps its profiles in a store file when given one (written after every change), records every
// call as "Name(arg, ...)" so that tests compare sequences, and fails a chosen call on request.
//
// Rate gives one result per service of the chosen method (or the one chosen service): a freight
// cost from the order's weight (the lines' quantity times "WEIGHT") and the service's tariff, with
// the handling charge the profile's settings ask for; Confirm adds a tracking number.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "merchant/merchant.h"

namespace merchant {

struct ProfileData {
  std::string country;
  std::string language;
  bool locked = false;
  std::map<std::string, Value> settings[4];  // by SettingGroup
  std::vector<std::pair<std::string, ShippingMethodRecord>> methods;
  std::set<int> non_shipping_days;
  Holidays holidays;

  static ProfileData Make(std::string country, std::string language, bool locked = false) {
    ProfileData profile;
    profile.country = std::move(country);
    profile.language = std::move(language);
    profile.locked = locked;
    return profile;
  }
};

class MerchantStandIn : public IMerchant {
 public:
  // An empty store path keeps everything in memory.
  explicit MerchantStandIn(std::string store_path = "");

  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // The nth call from now (1 = the next) of the named operation throws instead of acting.
  void FailCall(const std::string& operation, int nth);

  void Connect(const std::string& profile) override;
  std::string CurrentProfile() override;
  SimpleList ProfileNames() override;
  MerchantListItem ProfileCountry(const std::string& profile) override;
  MerchantListItem ProfileLanguage(const std::string& profile) override;
  void AddProfile(const std::string& profile, const std::string& country, const std::string& language) override;
  void DeleteProfile(const std::string& profile) override;
  void LockProfile(const std::string& profile, bool lock) override;
  bool IsProfileLocked(const std::string& profile) override;
  Value Setting(SettingGroup group, const std::string& key) override;
  void SetSetting(SettingGroup group, const std::string& key, const Value& value) override;
  MerchantList Countries() override;
  MerchantList Languages() override;
  MerchantList ShippingMethods() override;
  MerchantList Services() override;
  ShippingMethodRecord ShippingMethod(const std::string& symbol) override;
  void AddShippingMethod(const std::string& symbol) override;
  void RemoveShippingMethod(const std::string& symbol) override;
  void SetShippingMethodName(const std::string& symbol, const std::string& name) override;
  void SetShippingMethodSelector(const std::string& symbol, int selector) override;
  void SetShippingMethodServices(const std::string& symbol, const SimpleList& services) override;
  std::vector<int> NonShippingDays() override;
  void AddNonShippingDay(int weekday) override;
  void RemoveNonShippingDay(int weekday) override;
  Holidays HolidayDates() override;
  void AddHoliday(const std::string& name, const std::string& date) override;
  void RemoveHoliday(const std::string& name) override;
  void NewOrder() override;
  void SetOrderAttribute(const std::string& key, const Value& value) override;
  std::int32_t AddLineItem() override;
  void SetLineQuantity(std::int32_t line, std::int16_t quantity) override;
  void SetLineAttribute(std::int32_t line, const std::string& key, const Value& value) override;
  void SetShipMethod(const std::string& symbol) override;
  void Rate() override;
  void Confirm() override;
  std::int32_t ResultCount() override;
  Result ResultAt(std::int32_t index) override;

  // What the tests look at besides the calls.
  const std::map<std::string, ProfileData>& profiles() const { return profiles_; }

 private:
  struct Line {
    std::int16_t quantity = 0;
    std::map<std::string, Value> attributes;
  };

  void Enter(const std::string& call, const std::string& operation);
  ProfileData& Profile(const std::string& name);
  ProfileData& Current();
  ProfileData& Writable();  // the current profile, refused while locked
  ShippingMethodRecord& Method(const std::string& symbol);
  Line& LineAt(std::int32_t line);
  void RateOrder(bool confirm);
  void Save() const;
  void Load();

  std::string store_path_;
  std::map<std::string, ProfileData> profiles_;
  std::string current_;
  std::map<std::string, Value> order_;
  std::vector<Line> lines_;
  std::string ship_method_;
  std::vector<Result> results_;
  long next_tracking_ = 1;
  std::vector<std::string> calls_;
  std::map<std::string, int> failures_;  // operation to the calls left before it fails
};

}  // namespace merchant
