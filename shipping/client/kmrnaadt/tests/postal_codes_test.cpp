// Normal forms of postal codes by format type, and postal code ranges.
#include "postal_codes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kmrnaadt/name_address.h"
#include "postal_ranges.h"

namespace kmrnaadt {
namespace {

TEST(PostalNormalForm, ByFormatType) {
  const struct {
    int16_t type;
    const char* text;
    const char* normal;  // null: refused
  } kCases[] = {
      {2, "60601", "60601"},           {2, " 60601-1234 ", "60601-1234"}, {2, "606011234", "60601-1234"},
      {2, "60601 1234", "60601-1234"}, {2, "6060", nullptr},             {2, "60601-12", nullptr},
      {2, "6060A", nullptr},           {2, "", nullptr},                 {2, "   ", nullptr},
      {3, "1010", "1010"},             {3, "10100", nullptr},            {4, "75001", "75001"},
      {4, "7500", nullptr},            {8, "80331", "80331"},            {8, "D8033", nullptr},
      {5, "k1a0b1", "K1A 0B1"},        {5, "K1A 0B1", "K1A 0B1"},        {5, "K1A 0BB", nullptr},
      {5, "1KA 0B1", nullptr},         {6, "sw1a1aa", "SW1A 1AA"},       {6, "M1 1AE", "M1 1AE"},
      {6, "EC1A 1BB", "EC1A 1BB"},     {6, "1M1 1AE", nullptr},          {6, "SW1A 1A1", nullptr},
      {1, "abc-123", "ABC-123"},       {1, "12345678901", nullptr},      {7, "x", "X"},
  };
  for (const auto& c : kCases) {
    std::optional<std::string> normal = postal_normal_form(c.type, c.text);
    if (c.normal == nullptr) {
      EXPECT_FALSE(normal.has_value()) << c.type << " '" << c.text << "' gave " << normal.value_or("");
    } else {
      ASSERT_TRUE(normal.has_value()) << c.type << " '" << c.text << "'";
      EXPECT_EQ(*normal, c.normal) << c.type << " '" << c.text << "'";
    }
  }
}

TEST(PostalNormalForm, ZipNumbersAndRefusals) {
  EXPECT_EQ(zip_code_number("60601"), 606010000u);
  EXPECT_EQ(zip_code_number("00501-1234"), 5011234u);
  EXPECT_EQ(zip_code_number("K1A 0B1"), 0u);
  EXPECT_EQ(postal_refusal(2), 226);
  EXPECT_EQ(postal_refusal(5), 244);
}

TEST(PostalRange, CodeInRange) {
  const struct {
    int16_t type;
    const char* code;
    const char* start;
    const char* end;
    bool in;
  } kCases[] = {
      {2, "60601", "60600", "60699", true},
      {2, "60699-9999", "60600", "60699", true},  // five-digit bounds take the whole ZIP code
      {2, "60699-9999", "60600-0000", "60699-0000", false},
      {2, "60600", "60600-0001", "60699", false},  // counts as 60600-0000
      {2, "60700", "60600", "60699", false},
      {2, "abc", "60600", "60699", false},
      {5, "K1A 0B1", "K1A 0A0", "K1A 9Z9", true},
      {5, "K2A 0B1", "K1A 0A0", "K1A 9Z9", false},
      {4, "75001", "75000", "75999", true},
      {4, "76001", "75000", "75999", false},
      {6, "SW1A 1AA", "SW1", "SW9", true},  // compared over the bounds' length
      {6, "SE1 1AA", "SW1", "SW9", false},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(postal_in_range(c.type, c.code, c.start, c.end), c.in) << c.type << " " << c.code << " in " << c.start
                                                                       << ".." << c.end;
  EXPECT_FALSE(postal_in_range(2, nullptr, "60600", "60699"));
}

TEST(PostalRange, ValidateRewritesOrExplains) {
  const struct {
    int16_t country;
    const char* start;
    const char* end;
    const char* message;  // empty: accepted
    const char* new_start;
    const char* new_end;
  } kCases[] = {
      {998, "60601", "60699-1234", "", "60601-0000", "60699-1234"},
      {998, "606011234", "60699", "", "60601-1234", "60699-0000"},
      {998, "6060", "60699", "Invalid starting postal code range", "6060", "60699"},
      {998, "60601", "606", "Unable to set ending ZIP Code range", "60601", "606"},
      {998, "60699", "60601", "Range out of order", "60699", "60601"},
      {999, "k1a0a0", "K1A 9Z9", "", "K1A 0A0", "K1A 9Z9"},
      {999, "K1A 0A0", "L1A 9Z9", "Postal codes in range must have same alpha part", "K1A 0A0", "L1A 9Z9"},
      {999, "K1A 0A0", "K1A", "Invalid ending postal code range", "K1A 0A0", "K1A"},
      {746, "M1 1AE", "M11 1AE", "Postal codes in range must be same length", "M1 1AE", "M11 1AE"},
      {746, "SW1A 1AA", "SW9A 1AA", "", "SW1A 1AA", "SW9A 1AA"},
      {65, "75999", "75001", "Range out of order", "75999", "75001"},
      {65, "75001", "75999", "", "75001", "75999"},
      {1, "123", "456", "Specified country has no postal code format", "123", "456"},
      {555, "123", "456", "Unable to set country", "123", "456"},
  };
  for (const auto& c : kCases) {
    char start[11], end[11], message[kRangeMessageSize] = "old";
    std::strcpy(start, c.start);
    std::strcpy(end, c.end);
    bool accepted = postal_range_validate(c.country, start, end, message);
    EXPECT_EQ(accepted, c.message[0] == '\0') << c.country << " " << c.start << ".." << c.end;
    EXPECT_STREQ(message, c.message) << c.country << " " << c.start << ".." << c.end;
    EXPECT_STREQ(start, c.new_start);
    EXPECT_STREQ(end, c.new_end);
  }
}

}  // namespace
}  // namespace kmrnaadt
