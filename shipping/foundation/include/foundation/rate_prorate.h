// Dividing an amount over parts in proportion to their weights so that the parts add up to it.
#pragma once

#include <cstdint>

namespace foundation {

// Part index (1 to count) of total. Part 1 starts the split: remaining becomes the total and
// carry 0. The last part takes what remains; each other part is total x weight / weight_sum cut
// to a whole number, its fraction added to the carry, and one more whenever the carry reaches 1.
// No part exceeds the remaining total, which goes down by each part. A weight sum that is not
// positive gives parts of 0 until the last.
int32_t rate_prorate_part(int32_t total, int index, int count, int32_t weight, int32_t weight_sum,
                          int32_t* remaining, double* carry);

}  // namespace foundation
