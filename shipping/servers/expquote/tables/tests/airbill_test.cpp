// Airbill numbers: the check digit, the formatting and the walk through a shipper's range.
#include <gtest/gtest.h>

#include "expquote/tables/dhl_airbill.h"

namespace {

TEST(Airbill, FormatsTheSerialWithItsCheckDigit) {
  EXPECT_EQ(dhl::dhl_format_airbill(1), "0000000011");
  EXPECT_EQ(dhl::dhl_format_airbill(123456789), "1234567891");
  EXPECT_EQ(dhl::dhl_format_airbill(999999999), "9999999995");
}

TEST(Airbill, ChecksLengthDigitsAndTheModSevenDigit) {
  struct Case {
    const char* text;
    int valid;
  };
  const Case cases[] = {{"0000000011", 1}, {"1234567891", 1}, {"1234567890", 0}, {"123456789", 0},
                        {"12345678911", 0}, {"12345678a1", 0}, {"", 0},         {"0000010006", 1}};
  for (const Case& c : cases) EXPECT_EQ(dhl::num_mod7_valid(c.text), c.valid) << c.text;
  EXPECT_EQ(dhl::num_mod7_valid(nullptr), 0);
}

TEST(Airbill, NextNumberWithinTheRange) {
  struct Case {
    const char* first;
    const char* last;
    const char* used;
    int16_t status;
    const char* next;
  };
  const Case cases[] = {
      {"0000010006", "0000019994", "", 0, "0000010006"},            // serial 1 lies below the range
      {"0000010006", "0000019994", "0000010006", 0, "0000010010"},  // 1001 mod 7 = 0
      {"0000010006", "0000019994", "0000019994", 235, ""},          // the last one was handed out
      {"0000010007", "0000019994", "", 120, ""},                    // first fails the check
      {"0000019994", "0000010006", "", 120, ""},                    // ends out of order
      {"9999999984", "9999999995", "9999999995", 235, ""},          // past the last serial
  };
  for (const Case& c : cases) {
    std::string next;
    EXPECT_EQ(dhl::dhl_next_in_range({c.first, c.last, c.used}, &next), c.status) << c.first << " " << c.used;
    EXPECT_EQ(next, c.next);
  }
}

}  // namespace
