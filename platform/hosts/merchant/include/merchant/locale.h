// MerchantLocale: a country and a language by symbol, which the converters format for. A new one
// stands for the United States in English.
#pragma once

#include <string>

#include "merchant/merchant.h"

namespace merchant {

class MerchantLocale {
 public:
  // Throw AutomationError for a symbol the object does not know.
  void SetCountrySymbol(const std::string& symbol);
  void SetLanguageSymbol(const std::string& symbol);

  MerchantListItem Country() const;
  MerchantListItem Language() const;
  const char* WeightUnit() const;
  const char* CurrencySign() const;

 private:
  std::string country_ = "US";
  std::string language_ = "EN";
};

}  // namespace merchant
