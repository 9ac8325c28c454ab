// Price texts by integer arithmetic.
#include "price_text.h"

#include <cinttypes>
#include <cstdio>

namespace cardpipe {

paykit::TgxResult FormatPrice(const std::string& currency_code, std::int32_t total, int digits, std::string* price) {
  if (digits < 0 || digits > kMaxCurrencyDigits || price == nullptr) return paykit::TGX_E_INVALIDARG;
  std::int64_t unit = 1;
  for (int i = 0; i < digits; ++i) unit *= 10;
  const std::int64_t magnitude = total < 0 ? -static_cast<std::int64_t>(total) : total;
  char amount[48];
  if (digits == 0) {
    std::snprintf(amount, sizeof amount, "%s%" PRId64, total < 0 ? "-" : "", magnitude);
  } else {
    std::snprintf(amount, sizeof amount, "%s%" PRId64 ".%0*" PRId64, total < 0 ? "-" : "", magnitude / unit, digits,
                  magnitude % unit);
  }
  *price = currency_code + " " + amount;
  return paykit::TGX_S_OK;
}

}  // namespace cardpipe
