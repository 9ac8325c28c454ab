// Weight texts: weights are whole thousandths of a pound, written and read as pounds, pounds and
// ounces, or ounces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ups {

// Up to two numbers of the text (digits with at most one '.', more than three decimals rounded
// half up to three): two are pounds and ounces; one is pounds, or ounces when the text holds
// "OZ" or "OUNC" in any case. Ounces count one sixteenth of a pound each (the remainder dropped).
// A text without a number is 0.
int32_t wt_parse(std::string_view text);

// Pounds and tenths of an ounce: ((weight mod 1000) x 16 + 99) / 100 tenths, where 160 tenths
// carry one pound and become 0. A negative weight splits its magnitude.
void wt_split_lbs_oz(int32_t weight, int32_t* pounds, int32_t* tenths);

enum class WeightLayout {
  kLbsOz,          // "%ld lbs %ld.%1ld oz"
  kPaddedOunces,   // "%ld %2ld.%1ld"
  kOunces,         // "%ld %ld.%1ld"
  kWholePounds,    // "%ld", rounded away from zero
};

// The weight in the layout into out (size bytes); returns out.
char* wt_format(WeightLayout layout, int32_t weight, char* out, size_t size);

}  // namespace ups
