// Number and boolean texts: the writer's forms, the reader's rounding modes, and round trips.
#include "token_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace kmrtoken {
namespace {

// Checks the conversion between integers with implied decimals and their texts, so that 1234 with
// 2 decimals is 12.34, and the reading of texts as booleans. The writer is given no buffer size,
// which is why its buffer must have kNumberTextSize bytes. Writing and reading are tested apart
// first, then against each other.
std::string text_of(int32_t value, int decimals) {
  char text[kNumberTextSize];
  tok_number_text(value, decimals, text);
  return text;
}

TEST(TokenNumbers, WritesImpliedDecimals) {
  struct Case {
    int32_t value;
    int decimals;
    const char* text;
  };
  // Short values are padded with zeros, so 7 with 3 decimals gives 0.007. INT32_MIN is here
  // because its magnitude does not fit an int32_t, and plain negation would overflow.
  const Case cases[] = {
      {1234, 2, "12.34"}, {7, 3, "0.007"},     {-1234, 2, "-12.34"},         {-5, 2, "-0.05"},
      {5, 0, "5"},        {-5, 0, "-5"},       {0, 2, "0.00"},               {100, 2, "1.00"},
      {INT32_MIN, 0, "-2147483648"},           {INT32_MIN, 9, "-2.147483648"}, {INT32_MAX, 3, "2147483.647"},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(c.value, c.decimals), c.text) << c.value << "/" << c.decimals;
}

TEST(TokenNumbers, ReadsWithRounding) {
  struct Case {
    const char* text;
    int decimals;
    int rounding;
    int32_t value;
  };
  // At 2 decimals 12.341 is cut to 1234, rounded up to 1235 and rounded half up to 1234. Rounding
  // up looks at every dropped digit: 12.3401 gives 1235, 12.3400 stays 1234. Half up moves away
  // from zero, so -12.345 gives -1235. An unknown mode cuts, malformed text gives 0, and values
  // out of range stop at the int32_t limits.
  const Case cases[] = {
      {"12.345", 2, kRoundCut, 1234},   {"12.345", 2, kRoundUp, 1235},  {"12.345", 2, kRoundHalfUp, 1235},
      {"12.341", 2, kRoundUp, 1235},    {"12.341", 2, kRoundHalfUp, 1234}, {"12.3401", 2, kRoundUp, 1235},
      {"12.3400", 2, kRoundUp, 1234},   {"12", 3, kRoundCut, 12000},    {"12.3", 2, kRoundCut, 1230},
      {"-12.34", 2, kRoundCut, -1234},  {"-0.05", 2, kRoundCut, -5},    {"-12.345", 2, kRoundHalfUp, -1235},
      {"12a", 2, kRoundCut, 0},         {"", 2, kRoundUp, 0},           {"+5", 0, kRoundCut, 0},
      {"1.5", 0, 7, 1},                 {"99999999999", 0, kRoundCut, INT32_MAX},
      {"-99999999999", 0, kRoundCut, INT32_MIN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tok_read_number(c.text, c.decimals, c.rounding), c.value) << c.text << "/" << c.decimals << "/" << c.rounding;
}

TEST(TokenNumbers, WrittenNumbersReadBack) {
  // Reads with kRoundCut, so a digit lost in writing could not be rounded back into place.
  const int32_t values[] = {0, 1, -1, 5, -5, 1234, -1234, 99999, INT32_MAX, INT32_MIN};
  for (int decimals = 0; decimals <= 9; ++decimals)
    for (int32_t value : values)
      EXPECT_EQ(tok_read_number(text_of(value, decimals).c_str(), decimals, kRoundCut), value) << value << "/" << decimals;
}

TEST(TokenNumbers, BooleanTexts) {
  const char* truths[] = {"True", "true", "1", "0.5", "T", "-2"};
  // Numbers are true when nonzero, so 0.0 is false; a sign or point without digits is false, and
  // so is a word such as yes.
  const char* falsehoods[] = {"False", "0", "", "0.0", "yes", "-", "."};
  for (const char* text : truths) EXPECT_TRUE(tok_text_is_true(text)) << text;
  for (const char* text : falsehoods) EXPECT_FALSE(tok_text_is_true(text)) << text;
}

}  // namespace
}  // namespace kmrtoken
