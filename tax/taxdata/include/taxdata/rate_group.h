// One dated set of rates of a tax master record; every master record carries a current and a
// previous group.
#pragma once

#include <bit>

namespace taxdata {

static_assert(std::endian::native == std::endian::little, "records are stored little-endian");

struct RateGroup {
  char effective_date[8];  // YYYYMMDD
  float sales_rate;        // fractions: 0.0625 is 6.25 %
  float use_rate;
  float secondary_rate;
};
static_assert(sizeof(RateGroup) == 20);

}  // namespace taxdata
