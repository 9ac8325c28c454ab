/*
 * Tests the country table in two ways: against fixed expectations for its size, first rows and
 * lookups, and against the ISO data of the iso-codes package through a Python script. Both tests
 * walk the rows up to the one whose country_id is 0.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "ups/rating/iso_country.h"

namespace {

TEST(IsoCountry, TableShapeAndLookups) {
  const ups::IsoCountryRow* rows = ups::ups_country_iso_table();
  int count = 0;
  std::set<int16_t> ids;
  for (const ups::IsoCountryRow* row = rows; row->country_id != 0; ++row, ++count) {
    ids.insert(row->country_id);
    EXPECT_EQ(std::string(row->alpha3).size(), 3u) << row->country_id;
    EXPECT_EQ(std::string(row->numeric).size(), 3u) << row->country_id;
  }
  EXPECT_EQ(count, ups::kIsoCountryRows);
  // A set drops duplicates, so this counts distinct ids, while the line before counts rows.
  EXPECT_EQ(ids.size(), 262u);
  EXPECT_EQ(rows[0].country_id, 1);
  EXPECT_EQ(rows[261].country_id, 160);
  EXPECT_STREQ(ups::ups_country_iso(998)->numeric, "840");
  EXPECT_STREQ(ups::ups_country_iso(998)->alpha3, "USA");
  EXPECT_STREQ(ups::ups_country_iso(161)->alpha3, "ROM");
  EXPECT_STREQ(ups::ups_country_iso(287)->alpha3, "VIR");  // a territory shares its country's code
  EXPECT_STREQ(ups::ups_country_iso(549)->alpha3, "YUG");
  // An id without a row yields null, and so does 0, although the closing row carries that id.
  EXPECT_EQ(ups::ups_country_iso(34), nullptr);
  EXPECT_EQ(ups::ups_country_iso(0), nullptr);
}

// Every pair but ROM 642 and SDN 736 is a current or withdrawn ISO 3166 entry.
TEST(IsoCountry, AgreesWithIsoCodes) {
  if (FILE* probe = fopen("/usr/share/iso-codes/json/iso_3166-1.json", "r")) {
    fclose(probe);
  } else {
    GTEST_SKIP() << "iso-codes is not installed";
  }
  // The arguments name the two pairs the script is to let through.
  std::string command = std::string("python3 ") + UPS_TEST_DIR + "/iso_codes_check.py ROM:642 SDN:736";
  FILE* pipe = popen(command.c_str(), "w");
  ASSERT_NE(pipe, nullptr);
  for (const ups::IsoCountryRow* row = ups::ups_country_iso_table(); row->country_id != 0; ++row)
    fprintf(pipe, "%s %s\n", row->alpha3, row->numeric);
  // pclose closes the script's input, waits for it to end and returns its exit status, which is
  // the verdict.
  EXPECT_EQ(pclose(pipe), 0);
}

}  // namespace
