// Field helpers: rounding, tolerant comparison, blank, digit, rate, date and number fields.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "taxdata/field.h"

namespace taxdata {
namespace {

// Checks the fixed-width field helpers by calling each on literal input; no files or shared state
// are involved. Lengths are passed explicitly, or taken from the array or the string, because a
// field need not end in a NUL. The failing inputs matter as much as the good ones: they fix what a
// helper hands back on bad data, such as -1 from the integer readers and a zeroed rate.
TEST(RoundToPlaces, HalfAwayFromZero) {
  struct Case {
    double x;
    int places;
    double want;
  };
  const Case cases[] = {
      {0.125, 2, 0.13}, {-0.125, 2, -0.13}, {2.5, 0, 3.0},       {-2.5, 0, -3.0}, {0.0625, 5, 0.0625},
      {6.245, 2, 6.25}, {0.0000049, 2, 0.0}, {-0.0000049, 2, 0.0}, {1234.5, 0, 1235.0},
  };
  // EXPECT_DOUBLE_EQ treats -0.0 and 0.0 as equal, so the {-0.0000049, 2, 0.0} row cannot show the
  // sign; the signbit check below does.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(round_to_places(c.x, c.places), c.want) << c.x;
  // A value that rounds to zero is zero, never a negative zero.
  EXPECT_FALSE(std::signbit(round_to_places(-0.001, 2)));
}

TEST(TolerantCompare, ThreeModes) {
  // Mode 0 is equality, mode 1 is greater than, mode 2 is less than or equal. A gap of 0.000004
  // counts as equal and 0.00001 does not. Any equal pair would satisfy 0 and 2, so mode 3
  // returning false on 1.0 and 1.0 shows an unknown mode is refused.
  EXPECT_TRUE(tolerant_compare(1.000004, 1.0, 0));
  EXPECT_FALSE(tolerant_compare(1.00001, 1.0, 0));
  EXPECT_TRUE(tolerant_compare(1.00001, 1.0, 1));
  EXPECT_FALSE(tolerant_compare(1.000004, 1.0, 1));
  EXPECT_TRUE(tolerant_compare(1.000004, 1.0, 2));
  EXPECT_TRUE(tolerant_compare(0.5, 1.0, 2));
  EXPECT_FALSE(tolerant_compare(1.00001, 1.0, 2));
  EXPECT_FALSE(tolerant_compare(1.0, 1.0, 3));
}

TEST(FieldIsBlank, WhiteSpaceAndEarlyNul) {
  EXPECT_TRUE(field_is_blank("    ", 4));
  EXPECT_TRUE(field_is_blank(" \t  ", 4));
  // The NUL at index 2 ends the field, so the X behind it is not seen.
  EXPECT_TRUE(field_is_blank("  \0X", 4));
  EXPECT_FALSE(field_is_blank("  X ", 4));
  EXPECT_TRUE(field_is_blank("X", 0));
}

TEST(FieldUpper, AsciiLettersOnly) {
  char field[6] = {'o', 'p', 'e', 'n', ' ', static_cast<char>(0xE9)};
  field_upper(field);
  EXPECT_EQ(std::string(field, 5), "OPEN ");
  // Compared as unsigned, since where char is signed the byte reads as -23.
  EXPECT_EQ(static_cast<unsigned char>(field[5]), 0xE9);
}

TEST(FieldIsNumeric, AllDigits) {
  EXPECT_TRUE(field_is_numeric("01234", 5));
  EXPECT_FALSE(field_is_numeric("0123 ", 5));
  EXPECT_FALSE(field_is_numeric("-1234", 5));
}

TEST(FieldReadRate, DigitsInHundredThousandths) {
  float rate = -1.0f;
  // 06250 is 6250 / 100000 = 0.0625.
  EXPECT_TRUE(field_read_rate("06250", 5, rate));
  EXPECT_FLOAT_EQ(rate, 0.0625f);
  EXPECT_TRUE(field_read_rate("12345", 5, rate));
  EXPECT_FLOAT_EQ(rate, 0.12345f);
  // The rate still holds 0.12345 here; a failed read must overwrite it with 0.
  EXPECT_FALSE(field_read_rate("0625 ", 5, rate));
  EXPECT_EQ(rate, 0.0f);
}

TEST(FieldIsDate, MonthsDaysAndLeapYears) {
  struct Case {
    const char* date;
    bool valid;
  };
  // Day 00 passes while month 00 fails, and 19000229 passes, so the century exception of the
  // Gregorian calendar is not applied.
  const Case cases[] = {
      {"20240115", true},  {"20240229", true},  {"20230229", false}, {"19000229", true},  {"20240431", false},
      {"20241301", false}, {"20240001", false}, {"20240100", true},  {"2024011 ", false}, {"20241231", true},
      {"20240132", false},
  };
  for (const Case& c : cases) EXPECT_EQ(field_is_date(c.date), c.valid) << c.date;
}

TEST(FieldFromInt, ZeroPaddedAndCut) {
  // The sixth character is a guard: it must still be x after a five-digit write, which also rules
  // out a trailing NUL.
  char field[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
  field_from_int(42, field, 5);
  EXPECT_EQ(std::string(field, 6), "00042x");
  // Too many digits keep the leading ones: 1234567 becomes 12345, not 34567.
  field_from_int(1234567, field, 5);
  EXPECT_EQ(std::string(field, 5), "12345");
}

TEST(FieldToInt, DigitsOrMinusOne) {
  EXPECT_EQ(field_to_int("0042", 4), 42);
  EXPECT_EQ(field_to_int("00 2", 4), -1);
  EXPECT_EQ(two_digit_number("99"), 99);
  EXPECT_EQ(two_digit_number("9A"), -1);
}

TEST(IsBorough, FirstFourCharacters) {
  EXPECT_TRUE(is_borough("BROOKLYN HEIGHTS          "));
  EXPECT_TRUE(is_borough("QUEE                      "));
  EXPECT_FALSE(is_borough("BUFFALO                   "));
}

TEST(FieldEquals, TextThenBlanks) {
  const char field[5] = {'O', 'P', 'E', 'N', ' '};
  EXPECT_TRUE(field_equals(field, "OPEN"));
  EXPECT_FALSE(field_equals(field, "OPENN"));
}

}  // namespace
}  // namespace taxdata
