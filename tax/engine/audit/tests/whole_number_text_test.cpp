// Whole numbers written as the C library's "%0*.0f" writes them, which is the oracle here: signs,
// zero padding, numbers wider than their width, and the values left to the library (fractions,
// negative zero, the very large, infinities and NaN).
#include "whole_number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace taxengine {
namespace {

TEST(WholeNumberText, WritesWhatTheCLibraryWrites) {
  const std::vector<double> values = {0,      1,       -1,        9,          10,      1234,   -1234,
                                      99999,  100000,  -100000,   1e12,       9.99e12, 1e13,   -1e13,
                                      1e17,   9.99e17, 1e18,      -1e18,      1e300,   0.5,    2.5,
                                      -2.5,   123.75,  -0.0,      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(), std::nan("")};
  for (int width : {0, 1, 2, 5, 6, 13, 30}) {
    for (double value : values) {
      char expected[400], got[400];
      const int expected_length = std::snprintf(expected, sizeof expected, "%0*.0f", width, value);
      EXPECT_EQ(whole_number_text(value, width, got, sizeof got), expected_length) << value << " in " << width;
      EXPECT_EQ(std::string(got), std::string(expected)) << value << " in " << width;
    }
  }
}

TEST(WholeNumberText, ATooSmallBufferIsCutAsTheLibraryCutsIt) {
  // The library keeps what fits before the terminator and returns the whole length.
  char whole[32];
  const int expected_length = std::snprintf(whole, sizeof whole, "%0*.0f", 13, 1234.0);
  std::vector<char> got(6);
  EXPECT_EQ(whole_number_text(1234.0, 13, got.data(), got.size()), expected_length);
  EXPECT_EQ(std::string(got.data()), std::string(whole, got.size() - 1));
}

}  // namespace
}  // namespace taxengine
