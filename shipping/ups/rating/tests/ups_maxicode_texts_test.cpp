// The postal code item of the MaxiCode texts: six characters for the symbol's primary message.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ups/rating/ups_maxicode_texts.h"

namespace {

UpsPackageRecord international(const char* postal, int16_t country) {
  UpsPackageRecord package{};
  package.service = 10;
  package.consignee.country_id = country;
  std::snprintf(package.consignee.postal, sizeof package.consignee.postal, "%s", postal);
  std::snprintf(package.tracknbr, sizeof package.tracknbr, "1Z999AA16612345678");
  return package;
}

TEST(MaxiCodePostalItem, BlanksGoBeforeTheCutToSix) {
  struct Case {
    const char* postal;
    const char* item;
  } cases[] = {
      {"V6B 3K9", "V6B3K9"},   // a Canadian code keeps its last character
      {"K1A0B1", "K1A0B1"},
      {"SW1A 1AA", "SW1A1A"},  // longer codes are still cut
      {"1010", "1010  "},      // shorter ones filled
      {"", "      "},
  };
  for (const Case& c : cases) EXPECT_EQ(ups::ups_maxicode_texts(international(c.postal, 999))[0], c.item) << c.postal;
}

TEST(MaxiCodePostalItem, TheBlockCarriesTheSameItem) {
  char block[256];
  ASSERT_GT(ups::ups_shipment_text_fields(international("V6B 3K9", 999), block, sizeof block), 0u);
  EXPECT_EQ(std::string(block), "V6B3K9");
  EXPECT_EQ(std::string(block + 7), "124");
}

}  // namespace
