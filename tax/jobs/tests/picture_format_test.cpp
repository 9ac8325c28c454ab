// Picture masks as the product update keeps its hash totals in them.
#include "picture_format.h"

#include <gtest/gtest.h>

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

}  // namespace
