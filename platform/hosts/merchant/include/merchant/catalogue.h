// What the merchant object knows without any profile: the countries with their weight unit and
// currency sign, the languages, and the carrier services with the tariff the stand-in rates by.
#pragma once

#include <string_view>
#include <vector>

#include "merchant/merchant.h"

namespace merchant {

struct CountryEntry {
  const char* symbol;
  const char* name;
  const char* weight_unit;    // "lb" or "kg"
  const char* currency_sign;  // written before the amount
};

struct ServiceEntry {
  const char* symbol;
  const char* name;
  double base_charge;
  double charge_per_unit;  // of weight
  const char* commitment;
  int transit_days;
};

const std::vector<CountryEntry>& CountryTable();
const std::vector<ServiceEntry>& ServiceTable();
MerchantList LanguageList();

// Null when the symbol names none.
const CountryEntry* FindCountry(std::string_view symbol);
const ServiceEntry* FindService(std::string_view symbol);

}  // namespace merchant
