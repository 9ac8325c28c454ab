// Dividing an amount over parts in proportion to their weights so that the parts add up to it.
#pragma once

#include <cstdint>

namespace foundation {

// The share of total for the index-th of count parts (1 to count). The first starts the split:
// remaining becomes the total and carry 0. The last takes what remains; each other share is
// total x weight / weight_sum cut to a whole number, its fraction added to the carry, and one
// more whenever the carry reaches 1. No share exceeds the remaining total, which goes down by each
// share. A weight sum that is not positive gives shares of 0 until the last.
int32_t rate_prorate_part(int32_t total, int index, int count, int32_t weight, int32_t weight_sum,
                          int32_t* remaining, double* carry);

}  // namespace foundation
