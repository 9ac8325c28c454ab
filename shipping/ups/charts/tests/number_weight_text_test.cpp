/*
 * Checks how number words are recognised and how weights travel between text and thousandths of a
 * pound. Parsing, splitting into pounds and tenths of an ounce, and formatting round differently,
 * so the cases sit on the rounding edges. Together they show that a parsed ounce prints as an
 * ounce again.
 */
#include <gtest/gtest.h>

#include "ups/charts/number_text.h"
#include "ups/charts/weight_text.h"

namespace {

using ups::WeightLayout;

TEST(NumberText, ValueWords) {
  EXPECT_TRUE(ups::num_is_value("12.50"));
  EXPECT_TRUE(ups::num_is_value("-1"));
  EXPECT_TRUE(ups::num_is_value(".5"));
  EXPECT_FALSE(ups::num_is_value("1.2.3"));
  EXPECT_FALSE(ups::num_is_value("-"));
  EXPECT_FALSE(ups::num_is_value("12A"));
  EXPECT_FALSE(ups::num_is_value(""));
}

TEST(WeightText, ParsesPoundsOuncesAndBoth) {
  struct Case {
    const char* text;
    // One ounce is 62.5 thousandths and is kept as 62, while 1.0005 lb goes up to 1001. Text
    // without a number gives 0.
    int32_t expected;
  } cases[] = {
      {"2 lbs 8 oz", 2500}, {"8 oz", 500},   {"2.5", 2500},      {"8 OUNCES", 500}, {"3", 3000},
      {"1.0005", 1001},     {"1 oz", 62},    {"0 lbs 16 oz", 1000}, {"", 0},       {"lbs", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ups::wt_parse(c.text), c.expected) << c.text;
}

TEST(WeightText, SplitCarriesSixteenOunces) {
  int32_t pounds = 0, tenths = 0;
  // 0.998 lb is 159.68 tenths, rounded up to 160, which is a full pound and must carry.
  ups::wt_split_lbs_oz(1998, &pounds, &tenths);
  EXPECT_EQ(pounds, 2);
  EXPECT_EQ(tenths, 0);
  ups::wt_split_lbs_oz(2500, &pounds, &tenths);
  EXPECT_EQ(pounds, 2);
  EXPECT_EQ(tenths, 80);
  ups::wt_split_lbs_oz(62, &pounds, &tenths);  // what "1 oz" parses to prints as 1.0 oz
  EXPECT_EQ(pounds, 0);
  EXPECT_EQ(tenths, 10);
}

TEST(WeightText, Layouts) {
  char out[64];
  EXPECT_STREQ(ups::wt_format(WeightLayout::kLbsOz, 1998, out, sizeof out), "2 lbs 0.0 oz");
  EXPECT_STREQ(ups::wt_format(WeightLayout::kLbsOz, 2500, out, sizeof out), "2 lbs 8.0 oz");
  EXPECT_STREQ(ups::wt_format(WeightLayout::kPaddedOunces, 2500, out, sizeof out), "2  8.0");
  // 0.345 lb is 5.52 oz, and the tenth is rounded up.
  EXPECT_STREQ(ups::wt_format(WeightLayout::kOunces, 12345, out, sizeof out), "12 5.6");
  EXPECT_STREQ(ups::wt_format(WeightLayout::kWholePounds, 2001, out, sizeof out), "3");
  EXPECT_STREQ(ups::wt_format(WeightLayout::kWholePounds, 2000, out, sizeof out), "2");
  // Whole pounds round away from zero.
  EXPECT_STREQ(ups::wt_format(WeightLayout::kWholePounds, -1500, out, sizeof out), "-2");
  // Four bytes hold three characters and the NUL.
  EXPECT_STREQ(ups::wt_format(WeightLayout::kLbsOz, 1998, out, 4), "2 l");
}

}  // namespace
