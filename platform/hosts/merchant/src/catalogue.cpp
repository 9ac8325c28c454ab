/*
 * Holds the fixed country, service and language data and finds countries and services by their
 * symbol. The two tables are built on first use and then live until the program ends, so a pointer
 * handed out by a finder stays valid, while the language list is built anew for each caller.
 */
#include "merchant/catalogue.h"

namespace merchant {

const std::vector<CountryEntry>& CountryTable() {
  static const std::vector<CountryEntry> table = {
      {"US", "United States", "lb", "$"},
      {"CA", "Canada", "kg", "C$"},
      {"GB", "United Kingdom", "kg", "\xc2\xa3"},
      {"DE", "Germany", "kg", "\xe2\x82\xac"},
  };
  return table;
}

const std::vector<ServiceEntry>& ServiceTable() {
  static const std::vector<ServiceEntry> table = {
      {"UPS_GND", "UPS Ground", 5.00, 0.50, "End of Day", 5},
      {"UPS_2DA", "UPS 2nd Day Air", 9.00, 1.10, "End of Day", 2},
      {"UPS_1DA", "UPS Next Day Air", 15.00, 2.00, "10:30 A.M.", 1},
      {"DHL_EXP", "DHL Express", 18.00, 1.80, "12:00 Noon", 1},
  };
  return table;
}

MerchantList LanguageList() { return {{"EN", "English"}, {"FR", "French"}, {"DE", "German"}}; }

const CountryEntry* FindCountry(std::string_view symbol) {
  for (const CountryEntry& entry : CountryTable()) {
    // Compares the characters, not the addresses, and respects case, so "us" finds nothing.
    if (symbol == entry.symbol) return &entry;
  }
  return nullptr;
}

const ServiceEntry* FindService(std::string_view symbol) {
  for (const ServiceEntry& entry : ServiceTable()) {
    if (symbol == entry.symbol) return &entry;
  }
  return nullptr;
}

}  // namespace merchant
