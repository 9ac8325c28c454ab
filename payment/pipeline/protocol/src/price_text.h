// The price of a merchant offer: the currency code and the order total, which the order form keeps
// in the currency's smallest unit, written with the currency's number of decimal digits.
#pragma once

#include <cstdint>
#include <string>

#include "kit/result_codes.h"

namespace cardpipe {

constexpr int kMaxCurrencyDigits = 9;

// "usd 19.99" for code "usd", 2 digits and a total of 1999. The total is divided with integer
// arithmetic, so no amount is ever rounded. TGX_E_INVALIDARG for digits outside 0 to 9.
[[nodiscard]] paykit::TgxResult FormatPrice(const std::string& currency_code, std::int32_t total, int digits, std::string* price);

}  // namespace cardpipe
