// Scaled decimal numbers: rounding on the next digit, missing decimals, signs and saturation.
#include "foundation/base/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace foundation {
namespace {

TEST(NumberText, ScaledValuesRoundOnTheNextDigit) {
  struct Case {
    const char* text;
    int decimals;
    int32_t expected;
  } cases[] = {
      {"12.34", 2, 1234}, {"12.345", 2, 1235}, {"12.344", 2, 1234}, {"12.3", 2, 1230}, {"12", 2, 1200},
      {"0.5", 0, 1},      {"0.4", 0, 0},       {"1.9995", 3, 2000}, {"  7.25", 2, 725}, {"-3.50", 2, -350},
      {".75", 2, 75},     {"10.00%", 2, 1000}, {"", 2, 0},          {"99999999999", 2, INT32_MAX},
      {"1.5", 2, 150},    {"6", 2, 600},       {"1.005", 2, 101},
  };
  for (const Case& c : cases) EXPECT_EQ(num_parse_scaled(c.text, c.decimals), c.expected) << c.text;
}

}  // namespace
}  // namespace foundation
