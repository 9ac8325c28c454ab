// The country, state and province tables: their sizes, the rows the format types name, and the
// lookups by id, symbol and name.
#include "country_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "kmrnaadt/name_address.h"
#include "region_tables.h"

namespace kmrnaadt {
namespace {

// Pins the contents of the country, state and province tables and then the functions that read
// them. The first test checks what holds for each country row, and the next ones tie ids to postal
// formats and formats to labels and lengths. The region tests fix a few positions in the tables
// and run the lookups in both directions. Sizes and end rows are checked because callers may
// address rows by index, so adding or moving a row means changing these numbers too.
TEST(CountryTable, HoldsEveryCountryOnceWithTerminatedTexts) {
  ASSERT_EQ(countries().size(), 262u);
  // insert() reports false in second for a value already present, so one pass finds duplicate ids
  // and symbols.
  std::set<int16_t> ids;
  std::set<std::string> symbols;
  for (const CountryRow& row : countries()) {
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    EXPECT_TRUE(symbols.insert(row.symbol).second) << row.symbol;
    EXPECT_GE(row.id, 1);
    EXPECT_LE(row.id, 999);
    // Strictly shorter than the array, which leaves room for the terminator.
    EXPECT_LT(std::strlen(row.name), sizeof row.name);
    EXPECT_LT(std::strlen(row.symbol), sizeof row.symbol);
    EXPECT_LE(std::strlen(row.code), 2u);
    EXPECT_GE(row.postal_format, 1);
    EXPECT_LE(row.postal_format, 8);
    EXPECT_NE(row.postal_format, kPostalTenCharacters) << "no country uses type 7";
    for (const char* p = row.symbol; *p != '\0'; ++p) EXPECT_TRUE((*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') || *p == '_') << row.symbol;
  }
  EXPECT_EQ(countries().front().id, 1);
  EXPECT_STREQ(countries().front().name, "Afghanistan");
  EXPECT_EQ(countries().back().id, 160);
  EXPECT_STREQ(countries().back().name, "Zimbabwe");
}

TEST(CountryTable, FormatTypesOfTheNamedCountries) {
  const struct {
    int16_t type;
    std::set<int16_t> ids;
  } kTypes[] = {
      {2, {264, 224, 998}},
      {3, {12, 50, 99, 105, 146, 153, 156, 188, 214}},
      {4, {543, 546, 64, 65, 96, 548, 122, 129, 549, 155, 550, 547, 182, 187, 190, 192}},
      {5, {999}},
      {6, {746}},
      {8, {739}},
  };
  for (const CountryRow& row : countries()) {
    // A country not listed above must have type 1, so the loop catches a row that wrongly gained a
    // special format as well as one that lost it.
    int16_t expected = 1;
    for (const auto& type : kTypes)
      if (type.ids.count(row.id) != 0) expected = type.type;
    EXPECT_EQ(row.postal_format, expected) << row.id << " " << row.name;
  }
}

// Types outside 1 to 8 fall back to the label and length of type 1. The ten characters of type 2
// hold a ZIP code such as "60601-1234", the seven of type 5 one such as "K1A 0B1".
TEST(CountryTable, FormatLabelsAndLengths) {
  const struct {
    int16_t type;
    const char* label;
    int16_t length;
  } kCases[] = {{1, "Postal Code", 10}, {2, "ZIP Code", 10},    {3, "Postal Code", 4}, {4, "Postal Code", 5},
                {5, "Postal Code", 7},  {6, "Postal Code", 9},  {7, "Postal Code", 10}, {8, "Postal Code", 5},
                {0, "Postal Code", 10}, {9, "Postal Code", 10}, {-1, "Postal Code", 10}};
  for (const auto& c : kCases) {
    PostalFormatInfo info = postal_format_info(c.type);
    EXPECT_STREQ(info.label, c.label) << c.type;
    EXPECT_EQ(info.length, c.length) << c.type;
  }
}

TEST(RegionTables, StatesAndProvincesAsListed) {
  ASSERT_EQ(us_states().size(), 57u);
  EXPECT_STREQ(us_states()[0].name, "Alabama");
  EXPECT_EQ(us_states()[0].first_prefix, 350);
  // Index 56 is the last of the 57 rows.
  EXPECT_STREQ(us_states()[56].abbreviation, "WY");
  ASSERT_EQ(provinces().size(), 12u);
  EXPECT_STREQ(provinces()[4].abbreviation, "PQ");
  EXPECT_STREQ(provinces()[4].letters, "GHJ");
}

TEST(RegionTables, LookupsByNameAbbreviationAndPostalCode) {
  EXPECT_STREQ(region_abbreviation(998, " illinois "), "IL");
  EXPECT_STREQ(region_abbreviation(998, "ny"), "NY");
  EXPECT_STREQ(region_abbreviation(224, "Puerto Rico"), "PR");
  EXPECT_STREQ(region_abbreviation(999, "Quebec"), "PQ");
  // IL is a valid abbreviation, but for 999 only the provinces are searched.
  EXPECT_EQ(region_abbreviation(999, "IL"), nullptr);
  EXPECT_EQ(region_abbreviation(65, "Ile-de-France"), nullptr);
  EXPECT_STREQ(region_of_postal(998, "10001"), "NY");
  EXPECT_STREQ(region_of_postal(998, "00501"), "NY");  // the second New York range
  // Prefix 201 is a Virginia row of its own between the two DC rows, 200 and 202 to 205.
  EXPECT_STREQ(region_of_postal(998, "20101"), "VA");
  EXPECT_EQ(region_of_postal(998, "00100"), nullptr);
  EXPECT_STREQ(region_of_postal(999, "K1A 0B1"), "ON");
  EXPECT_EQ(region_of_postal(999, "D1A 0B1"), nullptr);
  // 885 lies outside the main Texas range and fits only through the second Texas row.
  EXPECT_TRUE(postal_fits_region(998, "TX", "88501"));
  EXPECT_FALSE(postal_fits_region(998, "TX", "60601"));
  EXPECT_TRUE(postal_fits_region(999, "PQ", "H2X 1Y4"));
  // Without a list there is nothing to contradict, so the abbreviation is not even looked at.
  EXPECT_TRUE(postal_fits_region(65, "anything", "75001"));
}

}  // namespace
}  // namespace kmrnaadt
