#include "currency_dialog_model.h"

#include <algorithm>

namespace cardpipe_pages {

CurrencyDialogModel::CurrencyDialogModel(const PageValues& page) : page_(page) {
  SetCode(page.currency_code);
  SetDigits(page.currency_digits);
  for (std::size_t i = 0; i < kCurrencies.size(); ++i) {
    if (i != kUnlistedCurrency && kCurrencies[i].code == page.currency_code &&
        kCurrencies[i].digits == page.currency_digits) {
      selection_ = i;
      break;
    }
  }
}

std::vector<std::string> CurrencyDialogModel::ListedCodes() {
  std::vector<std::string> codes;
  for (const CurrencyEntry& entry : kCurrencies) {
    if (!entry.code.empty()) codes.emplace_back(entry.code);
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

void CurrencyDialogModel::Select(std::size_t index) {
  if (index >= kCurrencies.size()) return;
  selection_ = index;
  if (index == kUnlistedCurrency) return;
  code_ = std::string(kCurrencies[index].code);
  digits_ = kCurrencies[index].digits;
}

void CurrencyDialogModel::SetCode(std::string code) {
  if (code.size() > kCurrencyCodeMaxLength) code.resize(kCurrencyCodeMaxLength);
  code_ = std::move(code);
}

PageValues CurrencyDialogModel::Edited() const {
  PageValues edited = page_;
  edited.currency_code = code_;
  edited.currency_digits = static_cast<std::int16_t>(digits_);
  return edited;
}

void CurrencyDialogModel::SetDigits(int digits) { digits_ = std::clamp(digits, 0, kMaxCurrencyDigits); }

}  // namespace cardpipe_pages
