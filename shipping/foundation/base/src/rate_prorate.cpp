// The proportional split.
#include "foundation/base/rate_prorate.h"

#include <cmath>

namespace foundation {
namespace {

constexpr double kTolerance = 1e-8;

}  // namespace

int32_t rate_prorate_part(int32_t total, int index, int count, int32_t weight, int32_t weight_sum,
                          int32_t* remaining, double* carry) {
  if (index == 1) {
    *remaining = total;
    *carry = 0.0;
  }
  if (index >= count) {
    int32_t last = *remaining;
    *remaining = 0;
    return last;
  }
  double share = weight_sum > 0 ? static_cast<double>(total) * weight / weight_sum : 0.0;
  double whole = std::trunc(share);
  *carry += share - whole;
  int64_t part = static_cast<int64_t>(whole);
  if (*carry >= 1.0 - kTolerance) {
    ++part;
    *carry -= 1.0;
  }
  if (std::fabs(*carry) < kTolerance) *carry = 0.0;
  if (part > *remaining) part = *remaining;
  *remaining -= static_cast<int32_t>(part);
  return static_cast<int32_t>(part);
}

}  // namespace foundation
