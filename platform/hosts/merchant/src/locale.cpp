/*
 * Checks country and language symbols against the catalogue before keeping them, and looks up the
 * name, unit and currency sign again at each request. The getters use the lookup result without a
 * null check; they rely on the setters refusing unknown symbols and on the defaults being in the
 * catalogue.
 */
#include "merchant/locale.h"

#include "merchant/catalogue.h"
#include "platform/com/hresult.h"

namespace merchant {
namespace {

// The result points into the given list and is valid only while that list lives.
const MerchantListItem* FindLanguage(const MerchantList& languages, const std::string& symbol) {
  for (const MerchantListItem& item : languages) {
    if (item.Symbol == symbol) return &item;
  }
  return nullptr;
}

}  // namespace

void MerchantLocale::SetCountrySymbol(const std::string& symbol) {
  if (FindCountry(symbol) == nullptr) throw AutomationError(platform::com::E_INVALIDARG, "Unknown country \"" + symbol + "\"");
  country_ = symbol;
}

void MerchantLocale::SetLanguageSymbol(const std::string& symbol) {
  if (FindLanguage(LanguageList(), symbol) == nullptr) {
    throw AutomationError(platform::com::E_INVALIDARG, "Unknown language \"" + symbol + "\"");
  }
  language_ = symbol;
}

MerchantListItem MerchantLocale::Country() const {
  const CountryEntry* entry = FindCountry(country_);
  return {entry->symbol, entry->name};
}

// The temporary list lasts until the item has been copied into the return value.
MerchantListItem MerchantLocale::Language() const { return *FindLanguage(LanguageList(), language_); }

const char* MerchantLocale::WeightUnit() const { return FindCountry(country_)->weight_unit; }
const char* MerchantLocale::CurrencySign() const { return FindCountry(country_)->currency_sign; }

}  // namespace merchant
