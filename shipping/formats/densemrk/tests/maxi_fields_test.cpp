// The label's texts that follow from the tracking number and the postal code.
#include <gtest/gtest.h>

#include <string>

#include "maxi_fields.h"

namespace densemrk {
namespace {

// The shipment number's five letters worked apart: d written in base 26 over the alphabet.
std::string base26(long d) {
  // The order of the 26 characters gives them their values, from 3 for 0 to Z for 25, so changing
  // it changes the expected numbers.
  const std::string alphabet = "34789BCDFGHJKLMNPQRSTVWXYZ";
  std::string letters;
  // The remainders come lowest first, so each letter goes in front. The loop always runs five
  // times and pads with 3: 26 gives remainder 0, then 1, then zeros, hence "33343". Five letters
  // hold values up to 11881375, more than the seven digits can reach.
  for (int n = 0; n < 5; ++n, d /= 26) letters.insert(letters.begin(), alphabet[static_cast<size_t>(d % 26)]);
  return letters;
}

TEST(ShipmentNumber, ShipperNumberAndFiveBase26Letters) {
  // The number is built from the shipper's six characters after "1Z" and the seven digits before
  // the last one. For 9999999 the base 26 values are 21, 22, 24, 23 and 9, which give VWYXG.
  EXPECT_EQ(ups_shipment_number("1Z999AA16600000001"), "999AA133333");
  EXPECT_EQ(ups_shipment_number("1Z999AA16699999991"), "999AA1VWYXG");
  // The values sit at the edges where a further letter starts to count: 25 and 26, 675 and 676,
  // 17575 just below 26 cubed, and 456976, which is 26 to the fourth. 9999999 is the largest that
  // seven digits can hold.
  for (long d : {1L, 25L, 26L, 675L, 676L, 17575L, 456976L, 1234567L, 9999999L}) {
    char tracking[19];
    // %07ld pads with zeros, so the number always has 18 characters and fills the buffer of 19
    // with its terminator.
    std::snprintf(tracking, sizeof tracking, "1Z12345E66%07ld3", d);
    EXPECT_EQ(ups_shipment_number(tracking), "12345E" + base26(d)) << d;
  }
}

TEST(ServiceTexts, EveryListedCodeAndOneTheTableLacks) {
  struct Case {
    const char* digits;
    const char* name;
    const char* level;
  } cases[] = {
      {"01", "UPS NEXT DAY AIR", "1"},         {"24", "UPS NEXT DAY AIR", "1"},
      {"25", "UPS NEXT DAY AIR", "1"},         {"44", "UPS NEXT DAY AIR", "1 S"},
      {"47", "UPS NEXT DAY AIR", "1 S"},       {"58", "UPS NEXT DAY AIR", "1 S"},
      {"13", "UPS NEXT DAY AIR SAVER", "1P"},  {"29", "UPS NEXT DAY AIR SAVER", "1P"},
      {"30", "UPS NEXT DAY AIR SAVER", "1P"},  {"15", "UPS EARLY A.M.", "1+"},
      {"41", "UPS EARLY A.M.", "1+S"},         {"02", "UPS 2ND DAY AIR", "2"},
      {"35", "UPS 2ND DAY AIR", "2"},          {"36", "UPS 2ND DAY AIR", "2"},
      {"07", "UPS 2ND DAY AIR A.M.", "2A"},    {"18", "UPS 2ND DAY AIR A.M.", "2A"},
      {"19", "UPS 2ND DAY AIR A.M.", "2A"},    {"12", "UPS 3 DAY SELECT", "3"},
      {"39", "UPS 3 DAY SELECT", "3"},         {"40", "UPS 3 DAY SELECT", "3"},
      {"03", "UPS GROUND", nullptr},           {"42", "UPS GROUND", nullptr},
      {"43", "UPS GROUND", nullptr},           {"54", "UPS EXPRESS PLUS", "1+"},
      {"66", "UPS EXPRESS", "1"},              {"69", "UPS EXPRESS", "1 S"},
      {"67", "UPS EXPEDITED", "2"},            {"68", "UPS STANDARD", nullptr},
      {"51", nullptr, nullptr},                {"10", nullptr, nullptr},  // a table row's second half
  };
  for (const Case& c : cases) {
    const ServiceTexts texts = ups_service_texts(std::string("1Z999AA1") + c.digits + "12345678");
    // EXPECT_STREQ accepts a null pointer only against another null, so a code that is not listed
    // must give null and not an empty text.
    EXPECT_STREQ(texts.name, c.name) << c.digits;
    EXPECT_STREQ(texts.level, c.level) << c.digits;
  }
  // The service digits 01 are listed, but without the leading "1Z" they are not looked up.
  EXPECT_EQ(ups_service_texts("9Z999AA10112345678").name, nullptr);
}

TEST(PostalBarcode, DataAndWhereTheSwitchGoes) {
  struct Case {
    bool domestic;
    uint32_t zip;
    const char* country;
    const char* postal;
    const char* data;
    size_t position;
  } cases[] = {
      {true, 123450000, "840", "", "42012345", std::string::npos},  // even: no switch
      {true, 606011234, "840", "", "420606011234", std::string::npos},
      {false, 0, "124", "V6B 3K9", "421124V6B3K9", 6},               // first non-digit at an even place
      {false, 0, "124", "K1A 0B1", "421124K1A0B1", 6},
      {false, 0, "826", "1SW 1AA", "4218261SW1AA", 6},               // first non-digit at 7: down to 6
      {false, 0, "276", "10115", "42127610115", 10},                 // all digits, odd: before the last
      {false, 0, "056", "1000", "4210561000", std::string::npos},
      {false, 0, "000", "AB-12.345-6789", "421000AB1234567", 6},     // nine letters or digits at most
  };
  for (const Case& c : cases) {
    // Domestic data is "420" and the ZIP code, without its last four digits when they are zero.
    // Foreign data is "421", the country's three digits and the postal code stripped of blanks and
    // punctuation: "AB-12.345-6789" leaves AB1234567.
    const std::string data = postal_barcode_data(c.domestic, c.zip, c.country, c.postal);
    EXPECT_EQ(data, c.data);
    // Subset C takes digits in pairs, so the switch must fall on an even place. In 4218261SW1AA
    // the S is at 7, so the 1 before it goes into subset B as well and the switch is at 6.
    EXPECT_EQ(postal_switch_position(data), c.position) << data;
  }
}

TEST(TrackingBarcode, TwoCharactersInSubsetBWhenTheRestIsDigits) {
  // After "1Z" sixteen digits remain and pair up evenly. In the second number the shipper number
  // has letters, so all six of its characters stay in subset B and the switch comes at 8, before
  // the last ten digits.
  EXPECT_EQ(tracking_switch_position("1Z9990010112345678"), 2u);
  EXPECT_EQ(tracking_switch_position("1Z999AA10112345678"), 8u);
}

}  // namespace
}  // namespace densemrk
