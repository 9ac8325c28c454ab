// Cents as the reply's two-decimal text ("-" for a negative amount, the whole units, a point and
// two digits), written without the formatting machinery: a RATE's reply carries ten of them.
#pragma once

#include <cstdint>

namespace dhl {

inline constexpr int kMoneyTextSize = 16;  // "-21474836.48" and its end

void dhl_money_text(int32_t cents, char out[kMoneyTextSize]);

}  // namespace dhl
