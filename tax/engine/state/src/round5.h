// The engine's rounding of rates and taxes.
#pragma once

#include "taxdata/field.h"

namespace taxengine {

// A rate rounded to 5 places, as it is before it multiplies an amount.
inline double round5(double rate) { return taxdata::round_to_places(rate, 5); }

// A tax or amount rounded to cents.
inline double round2(double amount) { return taxdata::round_to_places(amount, 2); }

// Whether two amounts or rates are equal within the tolerance.
inline bool nearly(double a, double b) { return taxdata::tolerant_compare(a, b, static_cast<int>(taxdata::Compare::equal)); }

}  // namespace taxengine
