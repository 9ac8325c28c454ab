// Whole numbers with implied decimals (cents, thousandths) as the documents print them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

// The value with decimals implied digits after the point, the sign once before the whole part:
// 1234 with 2 decimals is "12.34", -1234 "-12.34", -5 "-0.05"; decimals 0 (or below) prints the
// number alone, more than 18 count as 18. As snprintf: the length the text needs; out holds size
// bytes and is always ended.
int num_format_decimals(char* out, size_t size, int64_t value, int decimals);

}  // namespace foundation
