// The printed forms of amounts in the audit reports. Every rounding is half away from zero
// (12.50 in whole dollars is 13), which printf alone would not do for an exact tie.
#pragma once

#include <string>

namespace qltreprt {

// An amount column of width characters: blanks for 0; else the absolute value right-aligned in
// width - 1 with 0 decimals (whole dollars) or 2, then "-" for a negative value or a blank. A
// value too large for the column (10^(width-1) in dollars, 10^(width-4) exact) prints width - 1
// ">" and a blank.
std::string amount_column(double value, int width, bool whole_dollars);

// The amount through the edit mask "ZZ,ZZZ,ZZZ.ZZ" (13 characters): the absolute value's digits
// fill the digit places from the right with two decimals, leading zeros and the commas among
// them print as blanks, and an amount that rounds to zero prints as 13 blanks.
std::string edit_mask_amount(double value);

}  // namespace qltreprt
