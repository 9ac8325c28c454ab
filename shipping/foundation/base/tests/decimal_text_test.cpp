// Implied-decimal numbers as text: the sign printed once, before the whole part.
#include "foundation/base/decimal_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace foundation {
namespace {

// Formats integers whose last digits are decimals and checks both the text and the returned
// length. The hard cases are -5 with two decimals, where the sign must survive a whole part of
// zero, and INT64_MIN, whose magnitude does not fit in int64_t.
TEST(DecimalText, SignOnceAndPaddedFraction) {
  struct Case {
    int64_t value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {1234, 2, "12.34"},   {-1234, 2, "-12.34"}, {-5, 2, "-0.05"},      {5, 3, "0.005"},
      {0, 2, "0.00"},       {42, 0, "42"},        {-42, 0, "-42"},       {-42, -1, "-42"},
      {100, 2, "1.00"},     {INT64_MIN, 2, "-92233720368547758.08"},
  };
  for (const Case& c : cases) {
    char out[32];
    int length = num_format_decimals(out, sizeof out, c.value, c.decimals);
    EXPECT_STREQ(out, c.text) << c.value << " with " << c.decimals;
    EXPECT_EQ(length, static_cast<int>(std::string(c.text).size()));
  }
}

TEST(DecimalText, ShortBufferStaysEnded) {
  char out[4];
  // The result is the full length of "-12.34", not the three characters that fit.
  EXPECT_EQ(num_format_decimals(out, sizeof out, -1234, 2), 6);
  EXPECT_STREQ(out, "-12");
}

}  // namespace
}  // namespace foundation
