// Zone charts: the image layout, lookups by every section type, damaged charts, the index and
// loading the chart of an origin from a zone folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "chart_fixture.h"
#include "memory_resources.h"
#include "ups/charts/zone_chart_image.h"
#include "ups/charts/zone_chart_text.h"
#include "ups/charts/zone_index.h"
#include "ups/charts/zone_lookup.h"

namespace {

using ups_test::Bytes;
using ups_test::FakeNameAddress;
using ups_test::MemoryResourceFiles;
using ups_test::MemoryResources;

// Checks zone charts from their text form through the encoded image to the zone found for an
// address. The text is parsed into a chart set, a chart is encoded to bytes, and lookups walk
// those bytes directly, answering a status and a zone name. Further tests search the index that
// maps three-digit prefixes to chart ids, and write charts to a folder to load them again by
// origin. The tests of lookups, damage and loading share this text, so its zone order, its section
// order and the two index lists matter to their expected values.
const char* kCharts = R"(# Test zone charts of the ground service.
service GND
chart 7 300-319,303
name Ground from Atlanta
date 01/01/1998
zones 002 003 004 005 !X 045
section 998 224
prefix range required 3 16
000|299 = 004
300|399 = 002
prefix exact optional all 32 PR
00901 = 045
prefix exact required 5 32 303
01 = 003
default = 005
section 999
postal 1
K0A 0A0|K9Z 9Z9 = 004
L0A 0A0|L9Z 9Z9 = -
default = 005
section 746
cities
London = 003
St. Albans = !X
default = -
section 40 41
notserved
section 50
zone 005
section 60 61
countries
61 = 002
default = -
section *
countries
105 = 004
default = 005
chart 9 320-329
name Second
date 01/01/1999
zones 002
section *
zone 002
)";

// Keeps both the parsed set and the encoded first chart, so that a test can look up in the image
// as it is, or copy the chart, change one part and encode it again.
class ZoneCharts : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string message;
    // ASSERT stops here on a parse failure, before charts[0] is touched, and googletest then skips
    // the test body.
    ASSERT_TRUE(ups::zone_charts_parse(kCharts, &set_, &message)) << message;
    image_ = ups::zone_chart_encode(set_.charts[0].chart);
  }
  int16_t lookup(int16_t country, const char* postal, const char* city, std::string* zone) {
    FakeNameAddress na;
    return ups::zone_lookup_in_chart(image_, {country, postal, city}, &na, zone);
  }
  ups::ZoneChartSet set_;
  std::vector<uint8_t> image_;
};

TEST(ZoneChartImage, LayoutByteByByte) {
  ups::ZoneChart chart;
  chart.name = "Z";
  chart.value1 = 0x0102;
  chart.text2 = "a";
  chart.text3 = "";
  chart.date = "1/1/98";
  chart.value2 = 3;
  chart.value3 = 4;
  chart.zone_names = {"002", "!N"};
  chart.columns = 2;
  chart.headings = {"P", "L"};
  chart.extra = 9;
  ups::ZoneSection first;
  first.countries = {998};
  first.type = ups::kZoneSectionPrefixes;
  ups::ZonePrefixBlock block;
  block.kind = 2;
  block.required = true;
  block.digits = 3;
  block.width = 2;
  block.prefix = "";
  block.entries.push_back({1, 5, {0, 1}});
  first.blocks.push_back(block);
  // The closing data holds one zone index per column, as each entry does, so with two columns both
  // carry two bytes.
  first.data = {1, 255};
  ups::ZoneSection last;
  last.type = ups::kZoneSectionNotServed;
  chart.sections = {first, last};

  Bytes expected;
  expected.text("Z").w16(0x0102).text("a").text("").text("1/1/98").w16(3).w16(4);
  // The names are preceded by their size in bytes, not their count: "002" and "!N" with their NULs
  // take 4 + 3 = 7.
  expected.w16(7).text("002").text("!N");
  // The headings take 2 + 2 bytes plus 1 for the empty text that ends them, which gives the 5.
  expected.b(2).w16(5).text("P").text("L").text("").b(9);
  // Section for 998: the offset counts from its own word to the next section.
  expected.w16(998).w16(0).w16(2 + 1 + 1 + 2 + 2 + 3 + 1 + 4 + 1 + 2 + 2).b(0).b(3);
  // The block's offset also counts from its own word: 2 for the word, 3 for required, digits and
  // width, 1 for the empty prefix, 4 for the entry (low, high, two zone indexes) and 1 for the
  // closing 0xFF, together 11.
  expected.w16(2).w16(2 + 3 + 1 + 4 + 1).b(1).b(3).b(2).text("").b(1).b(5).b(0).b(1).b(0xFF);
  // A kind of -1 ends the blocks, and the section's closing data follows.
  expected.w16(-1).b(1).b(255);
  // The closing section lists no countries, so only the ending 0 is written. Its offset of 4
  // covers the word itself and the two bytes after it.
  expected.w16(0).w16(4).b(0).b(1);
  std::vector<uint8_t> image = ups::zone_chart_encode(chart);
  EXPECT_EQ(image, expected.out);

  std::optional<ups::ZoneChart> read = ups::zone_chart_read(image);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->headings, (std::vector<std::string>{"P", "L"}));
  // Index 1 is "!N", and a name starting with '!' is given out as empty although the image keeps
  // it, as the re-encoding below shows.
  EXPECT_EQ(read->zone_name(1), std::string());
  EXPECT_EQ(read->sections.size(), 2u);
  EXPECT_EQ(read->sections[0].blocks[0].entries[0].high, 5u);
  EXPECT_EQ(ups::zone_chart_encode(*read), image);
}

TEST_F(ZoneCharts, LookupsByEverySectionType) {
  struct Case {
    int16_t country;
    const char* postal;
    const char* city;
    int16_t status;
    const char* zone;
  } cases[] = {
      {998, "30301", "", 0, "003"},      // the 5-digit block after prefix "303" wins over the range of 3
      {998, "30401", "", 0, "002"},      // 304 lies in 300-399
      {998, "10001", "", 0, "004"},
      {224, "PR00901", "", 0, "045"},    // optional prefix present
      {224, "00901", "", 0, "045"},      // optional prefix absent: all digits read
      {998, "ABCDE", "", 0, "005"},      // no block matches: the closing data
      {999, "K1A 0B1", "", 0, "004"},    // postal ranges, format selector 1
      {999, "L5A 1B1", "", 249, ""},
      {999, "M5A 1B1", "", 0, "005"},
      {746, "", "LONDON", 0, "003"},     // cities compare by letters and digits in any case
      {746, "", "st albans", 0, ""},     // a zone named with '!' reads as empty
      {746, "", "Leeds", 249, ""},
      {40, "", "", 248, ""},
      {41, "", "", 248, ""},
      {50, "", "", 0, "005"},
      {61, "", "", 0, "002"},
      {60, "", "", 248, ""},             // not served in a country list
      {105, "", "", 0, "004"},           // the closing section for every other country
      {123, "", "", 0, "005"},
  };
  // The zone starts as "stale" so that a lookup ending in 248 or 249 has to clear it, not merely
  // leave it alone. For 30301 both the range 300-399 (zone 002) and the later block with prefix
  // 303 and value 01 (zone 003) match, so the expected 003 shows that the first matching block
  // does not settle the answer.
  for (const Case& c : cases) {
    std::string zone = "stale";
    EXPECT_EQ(lookup(c.country, c.postal, c.city, &zone), c.status) << c.country << " " << c.postal << c.city;
    EXPECT_EQ(zone, c.zone) << c.country << " " << c.postal << c.city;
  }
}

TEST_F(ZoneCharts, OtherSectionTypesAnswerAnEmptyZone) {
  ups::ZoneChart chart = set_.charts[0].chart;
  chart.sections.back() = ups::ZoneSection{};
  // The replaced section is the closing one without countries, so country 77, which no other
  // section lists, reaches it. An unknown type counts as success with an empty zone, not as a
  // damaged chart.
  chart.sections.back().type = 9;
  std::vector<uint8_t> image = ups::zone_chart_encode(chart);
  std::string zone = "stale";
  EXPECT_EQ(ups::zone_lookup_in_chart(image, {77, "", ""}, nullptr, &zone), 0);
  EXPECT_EQ(zone, "");
}

TEST_F(ZoneCharts, LookupInTheResourceFile) {
  MemoryResources resources;
  resources.items[2005] = image_;
  // An empty resource must give the same 286 as the id 0 and the absent id 2007.
  resources.items[2006] = {};
  std::string zone;
  EXPECT_EQ(ups::ups_zone_lookup(resources, 2005, {998, "30401", ""}, nullptr, &zone), 0);
  EXPECT_EQ(zone, "002");
  EXPECT_EQ(ups::ups_zone_lookup(resources, 0, {998, "30401", ""}, nullptr, &zone), 286);
  EXPECT_EQ(ups::ups_zone_lookup(resources, 2007, {998, "30401", ""}, nullptr, &zone), 286);
  EXPECT_EQ(ups::ups_zone_lookup(resources, 2006, {998, "30401", ""}, nullptr, &zone), 286);
}

TEST_F(ZoneCharts, DamagedChartsGive286AndNeverCrash) {
  std::string zone;
  // Country 123 is served by the last section, so the lookup has to pass every earlier one, and a
  // cut at any length is noticed. For a country found early, the missing tail might never be read.
  for (size_t cut = 0; cut < image_.size(); ++cut) {
    std::vector<uint8_t> shorter(image_.begin(), image_.begin() + static_cast<long>(cut));
    EXPECT_EQ(ups::zone_lookup_in_chart(shorter, {123, "", ""}, nullptr, &zone), 286) << cut;
  }
  // A zone index beyond the zone names.
  ups::ZoneChart chart = set_.charts[0].chart;
  // The chart names six zones, indexes 0 to 5, so 6 is the first one out of range.
  chart.sections.back().data = {6};
  EXPECT_EQ(ups::zone_lookup_in_chart(ups::zone_chart_encode(chart), {123, "", ""}, nullptr, &zone), 286);
  // No columns.
  chart = set_.charts[1].chart;
  std::vector<uint8_t> image = ups::zone_chart_encode(chart);
  // Adds up what precedes the column count: "Second" 7, a word 2, two empty texts 1 + 1, the date
  // 11, two words 2 + 2, the size word 2 and "002" 4, together 32. The assertion below confirms
  // the place before the byte is overwritten.
  size_t columns_at = 7 + 2 + 1 + 1 + 11 + 2 + 2 + 2 + 4;
  ASSERT_EQ(image[columns_at], 1);
  image[columns_at] = 0;
  EXPECT_EQ(ups::zone_lookup_in_chart(image, {1, "", ""}, nullptr, &zone), 286);

  // The fixed seed repeats the same damage in every run, so a failing round can be reproduced.
  std::mt19937 random(22);
  FakeNameAddress na;
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> damaged = image_;
    int flips = 1 + static_cast<int>(random() % 4);
    // A write may store the value already there, so a round can leave the chart intact. That is
    // why 0 is accepted beside the error statuses.
    for (int i = 0; i < flips; ++i) damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
    // Postal code and city are both given because altered bytes can turn the section reached into
    // one of another type.
    int16_t status = ups::zone_lookup_in_chart(damaged, {998, "30301", "London"}, &na, &zone);
    EXPECT_TRUE(status == 0 || status == 248 || status == 249 || status == 286) << status;
  }
}

TEST(ZoneIndex, FindsTheChartOfAPrefix) {
  const char* index =
      "12          bad,30-31,3000\r\n"
      "5           300-319\r\n"
      "6           250,303\n"
      "xyz         303\n"
      "8           400 - 420 ,  777\n"
      "short\n"
      "9           500-599\n";
  // Prefix 303 is also listed under 6, but the earlier line with 300-319 wins. The list starts at
  // column 12, and items such as "bad" or 3000 on the first line do not stop the search.
  EXPECT_EQ(ups::zone_index_find(index, 303), 5);
  EXPECT_EQ(ups::zone_index_find(index, 250), 6);
  EXPECT_EQ(ups::zone_index_find(index, 410), 8);
  EXPECT_EQ(ups::zone_index_find(index, 777), 8);
  // The line "short" is too short to hold a list and ends the index, so 500-599 below it is not
  // seen. The line "xyz" is merely passed over, since 410 is found after it.
  EXPECT_FALSE(ups::zone_index_find(index, 550).has_value());  // after the end of the index
  EXPECT_FALSE(ups::zone_index_find(index, 30).has_value());
  EXPECT_EQ(ups::zone_index_find("6           250,303", 303), 6);
  EXPECT_EQ(ups::zone_index_find("   42       303", 303), 42);
  // Wrapping the expected text in std::string compares characters. Two char pointers would be
  // compared by address.
  EXPECT_EQ(ups::zone_service_key(24), std::string("NDA"));
  EXPECT_EQ(ups::zone_service_key(25), std::string("2AM"));
  EXPECT_EQ(ups::zone_service_key(11), nullptr);
}

// Gives each test a real folder for the index files, while the resource files stay in memory in
// files_. The process id in the folder name keeps test processes running at the same time apart.
class ZoneFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("upszone-" + std::to_string(getpid()));
    std::filesystem::create_directories(root_ / "Zones");
    setenv("WINDIR", root_.c_str(), 1);
    folder_ = (root_ / "Zones").string();
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
  std::string folder_;
  MemoryResourceFiles files_;
};

TEST_F(ZoneFolder, LoadsTheChartOfTheOriginsPrefix) {
  ups::ZoneChartSet set;
  std::string message;
  ASSERT_TRUE(ups::zone_charts_parse(kCharts, &set, &message)) << message;
  ASSERT_TRUE(ups::zone_charts_write(set, folder_, files_, &message)) << message;
  std::ifstream index(root_ / "Zones" / "GND.IDX");
  std::string first;
  std::getline(index, first);
  // getline removes only the line feed, so the remaining carriage return shows that lines end in
  // CR LF. The id is padded to 12 characters, the column where the index search expects the list.
  EXPECT_EQ(first, "7           300-319,303\r");

  std::vector<uint8_t> chart;
  // The number holds all nine digits of the ZIP code, and its first three, 303, select chart 7
  // through 300-319. The origin 325000000 below gives 325 and so chart 9.
  ups::ZoneOrigin atlanta{303011234, "30301-1234"};
  ASSERT_EQ(ups::zone_load_for_zip(1, atlanta, folder_, files_, &chart, &message), 1) << message;
  EXPECT_EQ(chart, ups::zone_chart_encode(set.charts[0].chart));
  ASSERT_EQ(ups::zone_load_for_zip(1, {325000000, "32500"}, folder_, files_, &chart, &message), 1);
  EXPECT_EQ(chart, ups::zone_chart_encode(set.charts[1].chart));

  struct Case {
    int16_t service;
    ups::ZoneOrigin origin;
    std::string message;
  } cases[] = {
      {11, atlanta, "Service does not allow loading zone charts"},
      {2, atlanta, "Unable to open \"" + folder_ + "\\NDA.IDX\""},
      {1, {606010000, "60601"}, "No zone chart found for ZIP Code 60601"},
  };
  // The chart still holds the bytes of the last successful load, so these cases also prove that a
  // failed load empties it.
  for (const Case& c : cases) {
    EXPECT_EQ(ups::zone_load_for_zip(c.service, c.origin, folder_, files_, &chart, &message), 0);
    EXPECT_EQ(message, c.message);
    EXPECT_TRUE(chart.empty());
  }
  // The index on disk still leads 325 to chart 9, but its resource is gone. The message is the
  // same as for a prefix that no line lists.
  files_.files.begin()->second->items.erase(9);
  EXPECT_EQ(ups::zone_load_for_zip(1, {325000000, "32500"}, folder_, files_, &chart, &message), 0);
  EXPECT_EQ(message, "No zone chart found for ZIP Code 32500");
  // With the index still in place the load gets as far as the resource file, and the failure is
  // reported for GND.RSC instead.
  files_.files.clear();
  EXPECT_EQ(ups::zone_load_for_zip(1, atlanta, folder_, files_, &chart, &message), 0);
  EXPECT_EQ(message, "Unable to log \"" + folder_ + "\\GND.RSC\"");
}

// Each text breaks one rule, and the message must name the line where the parser notices it. That
// can be later than the cause: a chart without zones is reported at the next chart line, and a
// missing closing section at the last line.
TEST(ZoneChartText, RefusesMalformedTexts) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"chart 1 300\n", "The first directive must be service (line 1)"},
      {"service GND\n", "No charts (line 1)"},
      {"service GND\nchart 1 300\nzones 1\n", "A chart must end with the section for every country (line 3)"},
      {"service GND\nchart 1 300\nzones 1\nsection *\nzone 2\n", "Unknown zone (line 5)"},
      {"service GND\nchart 1 300\nzones 1\nsection 5\ncities\nA = 1\nsection *\n", "Entries must end with default (line 7)"},
      {"service GND\nchart 1 300\nzones 1\nsection *\nzone 1\nsection 5\n",
       "No section may follow the section for every country (line 6)"},
      {"service GND\nchart 1 300\nchart 1 301\n", "Chart without zones (line 3)"},
      {"service GND\nchart 0 300\n", "A chart needs its id and its index list (line 2)"},
      {"service GND\nchart 1 300\nzones 1\nsection *\nprefix exact required 3 64\n", "Invalid value width (line 5)"},
      {"service GND\nchart 1 300\nzones 1\nsection *\nprefix exact required 3 8\n300 = 1\n",
       "Invalid prefix entry (line 6)"},
      {"service GND\nchart 1 300\nzones 1 2\ncolumns A B\nsection *\nzone 1\n", "One zone per column expected (line 6)"},
  };
  for (const Case& c : cases) {
    ups::ZoneChartSet set;
    std::string message;
    EXPECT_FALSE(ups::zone_charts_parse(c.text, &set, &message)) << c.text;
    EXPECT_EQ(message, c.message) << c.text;
  }
  // A NUL inside a header text would end it early in the image, whose texts then read misplaced.
  const std::string with_nul("service GND\nchart 1 300\nname Gr\0und\nzones 1\nsection *\nzone 1\n", 61);
  ups::ZoneChartSet set;
  std::string message;
  // Apart from the NUL the text is a complete chart, so nothing else can cause the refusal. The
  // explicit length of 61 is needed because a string built from the bare literal would stop at the
  // NUL.
  EXPECT_FALSE(ups::zone_charts_parse(with_nul, &set, &message));
  EXPECT_EQ(message, "A NUL byte in the line (line 3)");
}

}  // namespace
