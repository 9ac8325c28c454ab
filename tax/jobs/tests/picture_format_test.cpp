// Picture masks as the product update keeps its hash totals in them.
#include "picture_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(PictureFormat, MasksOfEachKind) {
  struct Case {
    double value;
    const char* mask;
    const char* printed;
  };
  const Case cases[] = {
      {105, "99", "05"},           {101, "99", "01"},           {7, "9", "7"},
      {12345.678, "99999.99", "12345.68"}, {123456.78, "99999.99", "23456.78"}, {0.5, "9999999.99", "0000000.50"},
      {42, "ZZZ9", "  42"},        {0, "ZZZ9", "   0"},         {1234, "Z,ZZ9", "1,234"},
      {34, "Z,ZZ9", "   34"},      {-12, "-999", "-012"},       {12, "-999", " 012"},
      {-5, "(999)", "(005)"},      {5, "(999)", " 005 "},       {1234567, "999999999", "001234567"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(qltinstl::picture_format(c.value, c.mask), c.printed) << c.value;
  }
}

// The value of a total kept in a mask of digit places, against printing it into the mask and
// reading it back: single values, then running totals of cents and of whole numbers that pass
// the mask's width.
TEST(PictureFormat, ValueInAMaskMatchesThePrintedOne) {
  struct Mask {
    const char* mask;
    int places;
    int decimals;
  };
  const Mask masks[] = {{"99", 2, 0}, {"9", 1, 0}, {"999999", 6, 0}, {"99999.99", 7, 2}, {"9999999.99", 9, 2}};
  const double values[] = {0, 1, 9, 10, 105, 99999, 100000, 123456.78, 0.07, 0.1, 12345.675001, 99999.99, 2e7 + 0.3};
  for (const Mask& m : masks) {
    SCOPED_TRACE(m.mask);
    for (double v : values) {
      const double whole = m.decimals == 0 ? static_cast<double>(static_cast<long long>(v)) : v;
      EXPECT_EQ(qltinstl::picture_value(whole, m.places, m.decimals),
                std::atof(qltinstl::picture_format(whole, m.mask).c_str()))
          << whole;
    }
    double printed = 0, kept = 0;
    for (int n = 0; n < 20000; ++n) {
      const int step = (n * 7919) % 1000003;
      const double added = m.decimals == 0 ? step % 1000 : step / 100.0;
      printed = std::atof(qltinstl::picture_format(printed + added, m.mask).c_str());
      kept = qltinstl::picture_value(kept + added, m.places, m.decimals);
      ASSERT_EQ(kept, printed) << n;
    }
  }
}

}  // namespace
