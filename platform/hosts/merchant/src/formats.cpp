/*
 * Turns typed weights, money and percentages into numbers and formats them back for display. The
 * text setters share ReadNumber and read into a local variable first, so value_ changes only once
 * the text has been accepted. Weights also pass through WeightFactor in both directions.
 */
#include "merchant/formats.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/com/hresult.h"

namespace merchant {
namespace {

constexpr double kKilogramsPerPound = 0.45359237;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

[[noreturn]] void Unreadable(std::string_view text) {
  throw AutomationError(platform::com::DISP_E_TYPEMISMATCH, "Cannot read \"" + std::string(text) + "\" as a number");
}

// The factor from a weight in one locale's unit to another's.
double WeightFactor(const MerchantLocale& from, const MerchantLocale& to) {
  const std::string_view a = from.WeightUnit();
  const std::string_view b = to.WeightUnit();
  if (a == b) return 1;
  // With two units in play, anything that is not "lb" counts as kilograms. A weight of 10 lb
  // entered for a kilogram profile is kept as 4.5359237, and Text turns it back into "10.00 lb".
  return a == "lb" ? kKilogramsPerPound : 1 / kKilogramsPerPound;
}

}  // namespace

bool ReadNumber(std::string_view text, std::string_view prefix, std::string_view suffix, double* number) {
  text = Trim(text);
  bool negative = false;
  // The minus is taken before the prefix, so "-$5.00" reads as -5, while "$-5.00" still has its
  // sign further down and is refused there.
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text = Trim(text.substr(1));
  }
  if (!prefix.empty() && text.substr(0, prefix.size()) == prefix) text = Trim(text.substr(prefix.size()));
  if (!suffix.empty() && text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix) {
    text = Trim(text.substr(0, text.size() - suffix.size()));
  }
  std::string digits;
  for (char c : text) {
    // Commas are dropped wherever they stand: "1,234.50" becomes "1234.50".
    if (c != ',') digits += c;
  }
  if (digits.empty() || digits.front() == '-' || digits.front() == '+') return false;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  // The whole text must be consumed, so "12x" fails. The finite check refuses "inf" and "nan",
  // which strtod itself accepts.
  if (end != digits.c_str() + digits.size() || errno == ERANGE || !std::isfinite(value)) return false;
  *number = negative ? -value : value;
  return true;
}

std::string TwoDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

void WeightFormat::SetValue(std::string_view text) {
  if (Trim(text).empty()) {
    value_ = 0;
    return;
  }
  double shown = 0;
  // Only the unit of the display locale is stripped: for the United States "3 lb" and "3" both
  // read as 3, but "3 kg" throws.
  if (!ReadNumber(text, "", locale_.WeightUnit(), &shown) || shown < 0) Unreadable(text);
  value_ = shown * WeightFactor(locale_, profile_locale_);
}

std::string WeightFormat::Text() const {
  return TwoDecimals(value_ * WeightFactor(profile_locale_, locale_)) + " " + locale_.WeightUnit();
}

void MoneyFormat::SetValue(std::string_view text) {
  double amount = 0;
  if (!ReadNumber(text, locale_.CurrencySign(), "", &amount)) Unreadable(text);
  value_ = amount;
}

std::string MoneyFormat::Text() const {
  // The sign is split off so that the minus lands before the currency sign, the form ReadNumber
  // can read back.
  const std::string amount = TwoDecimals(std::fabs(value_));
  return (value_ < 0 ? "-" : "") + std::string(locale_.CurrencySign()) + amount;
}

void PercentFormat::SetValue(std::string_view text) {
  double percent = 0;
  if (!ReadNumber(text, "", "%", &percent)) Unreadable(text);
  value_ = percent;
}

std::string PercentFormat::Text() const { return TwoDecimals(value_) + "%"; }

}  // namespace merchant
