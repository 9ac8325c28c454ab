// Rating and confirming the order: one result per service of the chosen method.
#include <cstdio>
#include <ctime>

#include "merchant/catalogue.h"
#include "merchant/formats.h"
#include "merchant/stand_in.h"

namespace merchant {
namespace {

// Reads a number or a numeric text, with or without a percent sign: "5%" gives 5. An empty value
// or unreadable text counts as 0 instead of throwing.
double NumberOf(const Value& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  double read = 0;
  if (const auto* text = std::get_if<std::string>(&value); text != nullptr && ReadNumber(*text, "", "%", &read)) return read;
  return 0;
}

std::string TextOf(const std::map<std::string, Value>& values, const std::string& key) {
  const auto found = values.find(key);
  return found == values.end() ? std::string() : ValueText(found->second);
}

// Today plus the days in transit, counting only shipping weekdays.
std::string ArriveDate(int days, const std::set<int>& non_shipping_days) {
  std::time_t now = std::time(nullptr);
  std::tm day{};
  localtime_r(&now, &day);
  int counted = 0;
  // If all seven weekdays were excluded, the loop below would never end, so in that case every day
  // is counted.
  const bool any_shipping_day = non_shipping_days.size() < 7;
  while (counted < days) {
    ++day.tm_mday;
    // mktime turns an overrun such as 32 January into 1 February and recomputes tm_wday, which the
    // next line tests. With 0 and 6 excluded, two days from a Friday end on Tuesday.
    std::mktime(&day);
    if (!any_shipping_day || non_shipping_days.count(day.tm_wday) == 0) ++counted;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", day.tm_mon + 1, day.tm_mday, day.tm_year + 1900);
  return text;
}

}  // namespace

// Picks the services, adds up the weight, then prices each service on its own. Old results are
// dropped before the ship method is checked, so an unknown one leaves no results behind; without a
// connected profile the throw comes earlier and the old ones stay.
void MerchantStandIn::RateOrder(bool confirm) {
  ProfileData& profile = Current();
  results_.clear();

  std::vector<const ServiceEntry*> services;
  bool is_method = false;
  for (const auto& [symbol, record] : profile.methods) {
    if (symbol != ship_method_) continue;
    is_method = true;
    for (const std::string& service : record.ServiceSymbols) {
      if (const ServiceEntry* entry = FindService(service)) services.push_back(entry);
    }
  }
  // A method of the profile wins over a service with the same symbol. A method without services
  // gives no results and no error.
  if (!is_method) {
    const ServiceEntry* entry = FindService(ship_method_);
    if (entry == nullptr) throw AutomationError(platform::com::E_INVALIDARG, "Unknown shipping method \"" + ship_method_ + "\"");
    services.push_back(entry);
  }

  double weight = 0;
  for (const Line& line : lines_) {
    const auto found = line.attributes.find("WEIGHT");
    if (found != line.attributes.end()) weight += line.quantity * NumberOf(found->second);
  }
  const auto& handling = profile.settings[static_cast<int>(SettingGroup::kHandling)];
  const std::string apply = TextOf(handling, "APPLY");
  const std::string charge_type = TextOf(handling, "CHARGETYPE");
  const auto amount = handling.find("AMOUNT");
  const double subtotal = NumberOf(order_.count("ORDER_SUBTOTAL") ? order_["ORDER_SUBTOTAL"] : Value{});

  MerchantLocale locale;
  locale.SetCountrySymbol(profile.country);
  MoneyFormat money;
  money.SetLocale(locale);
  const auto currency = [&money](double value) {
    money.SetValue(value);
    return money.Text();
  };
  // Extra days added to the transit time; a fraction is cut off, so 1.9 counts as 1.
  const int fulfill = static_cast<int>(NumberOf(profile.settings[static_cast<int>(SettingGroup::kRating)]["FULFILL"]));

  for (const ServiceEntry* service : services) {
    Result result{{"SERVICE_SYMBOL", service->symbol}, {"SERVICE_NAME", service->name}};
    // An order without weight does not throw: each service gets a result with an error code, but
    // no prices, date or tracking number, even when confirming.
    if (weight <= 0) {
      result["ERRCODE"] = "1";
      result["ERRMESSAGE"] = "The order has no weight to rate";
      results_.push_back(result);
      continue;
    }
    result["ERRCODE"] = "0";
    result["ERRMESSAGE"] = "";
    // Ten units by UPS_GND cost 5.00 + 0.50 * 10 = 10.00.
    const double freight = service->base_charge + service->charge_per_unit * weight;
    double total = freight;
    if (amount != handling.end()) {
      const double value = NumberOf(amount->second);
      // For freight of 10.00 and an amount of 5, "FlatFee" gives 5.00 and "PercentOfFreight" 0.50.
      // Any other type, a missing one included, takes the percentage of the order's subtotal.
      const double charge = charge_type == "FlatFee"            ? value
                            : charge_type == "PercentOfFreight" ? freight * value / 100
                                                                : subtotal * value / 100;
      // With this setting the charge is reported under its own keys and left out of TOTAL;
      // otherwise it is folded into TOTAL without being listed.
      if (apply == "AddHandlingCharge") {
        result["HANDLING_CHARGE"] = TwoDecimals(charge);
        result["HANDLING_CHARGE_CURRENCY"] = currency(charge);
      } else {
        total += charge;
      }
    }
    result["FREIGHT"] = TwoDecimals(freight);
    result["FREIGHT_CURRENCY"] = currency(freight);
    result["TOTAL"] = TwoDecimals(total);
    result["TOTAL_CURRENCY"] = currency(total);
    result["COMMITMENT_NAME"] = service->commitment;
    result["ARRIVE_DATE"] = ArriveDate(fulfill + service->transit_days, profile.non_shipping_days);
    if (confirm) {
      char tracking[32];
      // Each priced result takes its own number, so confirming a method with two services uses
      // two: DM0000000001, then DM0000000002.
      std::snprintf(tracking, sizeof tracking, "DM%010ld", next_tracking_++);
      result["TRACKING_NUMBER"] = tracking;
    }
    results_.push_back(result);
  }
}

}  // namespace merchant
