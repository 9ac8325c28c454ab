// Canadian postal codes against the published format (letters D, F, I, O, Q and U never used, W and
// Z never first), and every row of the province table.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine_env.h"

namespace zipengine::testing {
namespace {

class Canada : public ::testing::Test {
 protected:
  void SetUp() override {
    dirs_ = std::make_unique<ScratchDirectories>();
    ASSERT_TRUE(sample_data_set().write());
    ASSERT_EQ(ZIPOPEN(ZIP_FC_OPEN), 0);
  }
  void TearDown() override { ZIPCLOSE(); }

  // A postal code alone: the code and the entries (ZIP, range end, geo and city).
  int postal(const std::string& code, std::string_view city, std::vector<std::string>& entries) {
    const ZipSearchRec request = search("CN", code.substr(0, 5), city, code.size() > 5 ? code.substr(5) : "");
    int32_t rc = -1;
    ZIPGEN(&request, &rc, area_.data());
    entries.clear();
    for (const Zip020Entry& e : area_) {
      if (e.zip[0] == ' ') break;
      std::string city_text(e.city, 26);
      city_text.erase(city_text.find_last_not_of(' ') + 1);
      entries.push_back(std::string(e.state_code, 2) + " " + std::string(e.zip, 5) + " " + std::string(e.range_end, 5) +
                        " " + std::string(e.geo, 2) + " " + city_text);
    }
    return rc;
  }

  std::unique_ptr<ScratchDirectories> dirs_;
  std::vector<Zip020Entry> area_ = std::vector<Zip020Entry>(ZIP_MAX_ENTRIES);
};

struct Row {
  char letter;
  const char* code;
  const char* name;
};

const Row kRows[] = {
    {'A', "NF", "NEWFOUNDLAND"}, {'B', "NS", "NOVA SCOTIA"},  {'C', "PE", "PRINCE EDWARD ISLAND"},
    {'E', "NB", "NEW BRUNSWICK"}, {'G', "QC", "QUEBEC"},      {'H', "QC", "QUEBEC"},
    {'J', "QC", "QUEBEC"},       {'K', "ON", "ONTARIO"},      {'L', "ON", "ONTARIO"},
    {'M', "ON", "ONTARIO"},      {'N', "ON", "ONTARIO"},      {'P', "ON", "ONTARIO"},
    {'R', "MB", "MANITOBA"},     {'S', "SK", "SASKATCHEWAN"}, {'T', "AB", "ALBERTA"},
    {'V', "BC", "BRITISH COLUMBIA"}, {'X', "NT", "NORTHWEST TERRITORIES"}, {'Y', "YT", "YUKON"},
};

TEST_F(Canada, WellFormedCodesAreFoundAndMalformedOnesAreNot) {
  const struct {
    const char* code;
    const char* province;  // null: not a postal code
  } cases[] = {
      {"K1A0B1", "ON"}, {"H0H0H0", "QC"}, {"V5K0A1", "BC"}, {"T2P1J9", "AB"}, {"A1C5M2", "NF"}, {"X0A0H0", "NT"},
      {"Y1A1A1", "YT"}, {"M5V3L9", "ON"}, {"E1C4Z8", "NB"}, {"B3H4R2", "NS"}, {"C1A7N8", "PE"}, {"R3C4T3", "MB"},
      {"S4P3Y2", "SK"}, {"G1R4P5", "QC"}, {"J4Z3V2", "QC"}, {"L5B2C9", "ON"}, {"N2L3G1", "ON"}, {"P3E2C6", "ON"},
      {"K1D0B1", nullptr}, {"K1A0F1", nullptr}, {"K1I0B1", nullptr}, {"K1A0O1", nullptr}, {"K1Q0B1", nullptr},
      {"K1A0U1", nullptr}, {"W1A0B1", nullptr}, {"Z1A0B1", nullptr}, {"D1A0B1", nullptr}, {"F1A0B1", nullptr},
      {"I1A0B1", nullptr}, {"O1A0B1", nullptr}, {"Q1A0B1", nullptr}, {"U1A0B1", nullptr}, {"KAA0B1", nullptr},
      {"K110B1", nullptr}, {"K1A0BB", nullptr}, {"K1A 0B", nullptr}, {"K1A0B", nullptr},
  };
  for (const auto& c : cases) {
    std::vector<std::string> entries;
    const int rc = postal(c.code, "", entries);
    if (c.province) {
      EXPECT_EQ(rc, ZIP_RC_OK) << c.code;
      EXPECT_EQ(entries, std::vector<std::string>{std::string("52 ") + std::string(c.code, 5) + "       " + c.code[5] +
                                                  "0 " + c.province})
          << c.code;
    } else {
      EXPECT_EQ(rc, ZIP_RC_ZIP_NOT_FOUND) << c.code;
      EXPECT_TRUE(entries.empty()) << c.code;
    }
  }
}

TEST_F(Canada, EveryProvinceLetterAnswersItsRangeAndItsNames) {
  std::map<std::string, std::string> letters_of_name;
  for (const Row& row : kRows) letters_of_name[row.name] += row.letter;
  for (const Row& row : kRows) {
    const std::string letter(1, row.letter);
    const std::string range = "52 " + letter + "0A0A 9Z9Z9 00 ";
    std::vector<std::string> entries;
    EXPECT_EQ(postal(letter, "", entries), ZIP_RC_SEVERAL_CITIES) << letter;
    EXPECT_EQ(entries, std::vector<std::string>{range + row.code}) << letter;
    // A city that names no province: the postal code's province, by code or by name as the
    // city was written.
    EXPECT_EQ(postal(letter, "XY", entries), ZIP_RC_USED_ZIP);
    EXPECT_EQ(entries, std::vector<std::string>{range + row.code}) << letter;
    EXPECT_EQ(postal(letter, "NOWHERE", entries), ZIP_RC_USED_ZIP);
    EXPECT_EQ(entries, std::vector<std::string>{range + row.name}) << letter;
    EXPECT_EQ(postal(letter + "1A1A1", row.name, entries), ZIP_RC_OK) << letter;
    EXPECT_EQ(postal(letter, row.code, entries), ZIP_RC_SEVERAL_COUNTIES) << letter;
    EXPECT_EQ(entries, std::vector<std::string>{range + row.code}) << letter;

    EXPECT_EQ(postal("", row.name, entries), ZIP_RC_SEVERAL_ZIPS) << row.name;
    std::string letters;
    for (const std::string& e : entries) letters += e[3];
    EXPECT_EQ(letters, letters_of_name[row.name]) << row.name;
  }
}

TEST_F(Canada, AMismatchFallsBackToTheProvinceOrThePostalCode) {
  std::vector<std::string> entries;
  // A malformed code with a province: the province's ranges.
  EXPECT_EQ(postal("K1D0B1", "ONTARIO", entries), ZIP_RC_USED_CITY);
  EXPECT_EQ(entries.size(), 5u);
  EXPECT_EQ(postal("K1D0B1", "NOWHERE", entries), ZIP_RC_NEITHER_FOUND);
  // A code of another province than the one named: the province named.
  EXPECT_EQ(postal("H0H0H0", "ONTARIO", entries), ZIP_RC_USED_CITY);
  EXPECT_EQ(entries.front().substr(3, 1), "K");
  // A city that names no province: the postal code, with the province's name.
  EXPECT_EQ(postal("H0H0H0", "MONTREAL", entries), ZIP_RC_USED_ZIP);
  EXPECT_EQ(entries, std::vector<std::string>{"52 H0H0H       00 QUEBEC"});
  EXPECT_EQ(postal("D0H0H0", "MONTREAL", entries), ZIP_RC_NEITHER_FOUND);
  EXPECT_EQ(postal("", "", entries), ZIP_RC_NOTHING_GIVEN);
}

}  // namespace
}  // namespace zipengine::testing
