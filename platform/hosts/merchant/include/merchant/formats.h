// The converters between a number and its display text: weights as "12.50 lb", money as
// "$12.50", percentages as "5.00%". Value is written as text or as a number; a text the converter
// cannot read throws AutomationError and leaves the value as it was.
//
// Weights are kept in the unit of ProfileLocale and shown in that of Locale; money is shown with
// the currency sign of Locale and never converted between currencies.
#pragma once

#include <string>
#include <string_view>

#include "merchant/locale.h"

namespace merchant {

class WeightFormat {
 public:
  void SetValue(std::string_view text);  // an empty text is no weight
  void SetValue(double value) { value_ = value; }
  double Value() const { return value_; }
  std::string Text() const;
  void SetLocale(const MerchantLocale& locale) { locale_ = locale; }
  void SetProfileLocale(const MerchantLocale& locale) { profile_locale_ = locale; }

 private:
  double value_ = 0;
  MerchantLocale locale_;
  MerchantLocale profile_locale_;
};

class MoneyFormat {
 public:
  void SetValue(std::string_view text);
  void SetValue(double value) { value_ = value; }
  double Value() const { return value_; }
  std::string Text() const;
  void SetLocale(const MerchantLocale& locale) { locale_ = locale; }
  // Taken for the object's interface; amounts are not converted.
  void SetProfileLocale(const MerchantLocale&) {}

 private:
  double value_ = 0;
  MerchantLocale locale_;
};

class PercentFormat {
 public:
  void SetValue(std::string_view text);
  void SetValue(double value) { value_ = value; }
  std::string Text() const;
  void SetLocale(const MerchantLocale& locale) { locale_ = locale; }

 private:
  double value_ = 0;
  MerchantLocale locale_;
};

// The number in a text with blanks around it, thousands separators, and the given sign before or
// unit after it; false when anything else stands in it.
bool ReadNumber(std::string_view text, std::string_view prefix, std::string_view suffix, double* number);

// "%.2f".
std::string TwoDecimals(double value);

}  // namespace merchant
