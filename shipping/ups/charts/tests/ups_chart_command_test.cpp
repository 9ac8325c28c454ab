// UPS charts compiled from their sources: images byte by byte, chart tables, and every message.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "chart_fixture.h"
#include "memory_resources.h"
#include "ups/charts/chart_loader.h"
#include "ups/charts/ups_chart_command.h"
#include "ups/charts/ups_chart_image.h"
#include "ups/charts/ups_chart_table.h"

namespace {

using ups_test::Bytes;
using ups_test::FakeNameAddress;
using ups_test::MemoryResources;
using ups_test::read16;
using ups_test::read32;
using ups_test::RecordingLog;

// 1 January 1998 is day 6576 counted from 1 January 1980 as day 1.
constexpr int64_t kJan1998 = int64_t{6576} << 16;

// Compiles sources the way a shipper's own charts are loaded: images go to resources, and a table
// there lists them.
struct ShipperFixture {
  MemoryResources resources;
  // Set by the sink's callback when it has made a new table; 0 means that no table was created.
  int16_t saved_table = 0;
  FakeNameAddress name_address;
  RecordingLog log;

  // With table_id 0 the sink makes a table and reports its id through the callback. With an
  // existing id it works on that table and leaves saved_table alone.
  int16_t load(const std::string& source, int16_t table_id = 0) {
    // The lambda holds this, which is fine only because the sink lives no longer than the call.
    ups::ShipperChartSink sink(resources, table_id, [this](int16_t id) {
      saved_table = id;
      return true;
    });
    ups::UpsChartCompiler compiler(sink, ups_test::test_services(), &name_address);
    return ups::rate_parse_chart_text(std::ref(compiler), source, log.writer());
  }
  // Reads the table named by saved_table, so a test that loads into an existing table must set
  // that field first. value() throws when the table cannot be read, and the test fails.
  std::vector<ups::UpsChartEntry> table() { return ups::ups_read_chart_table(resources, saved_table).value(); }
};

// The standard store has no table: each image is stored under its chart's fixed id, such as 101
// for GND_COM or 105 for GND_CWT.
int16_t load_standard(MemoryResources& resources, const std::string& source, RecordingLog& log) {
  ups::StandardChartSink sink(resources);
  FakeNameAddress name_address;
  ups::UpsChartCompiler compiler(sink, ups_test::test_services(), &name_address);
  return ups::rate_parse_chart_text(std::ref(compiler), source, log.writer());
}

std::string header(const char* key, const char* zones = "002 003") {
  return std::string("[start] ") + key + "\n[name] N\n[date] 1/1/98\n[ratemethod] book\n[zones] " + zones + "\n";
}

const char* kDiscountHead = "[start] discounts\n[name] D\n[service] gnd\n";

// Pins the smallest whole image: date, name, zone names, rows and an end word.
TEST(UpsChartCommand, ShortestChartCompilesToItsImage) {
  MemoryResources resources;
  RecordingLog log;
  const char* source =
      "[start] gnd_com\n"
      "[name] Ground\n"
      "[date] 1/1/98\n"
      "[ratemethod] DISCOUNT\n"
      "[zones] 002 003\n"
      "1 5.00 6.005\n"
      "[end]\n";
  ASSERT_EQ(load_standard(resources, source, log), 0) << log.errors().front();
  Bytes expected;
  // No zone count is stored in this format; an empty text ends the zone names instead.
  expected.w32(kJan1998).text("Ground").text("002").text("003").text("");
  // A plain row is a 16-bit weight and one 32-bit rate per zone. The rate 6.005 is rounded up to
  // 601, and a zero weight word ends the chart.
  expected.w16(1).w32(500).w32(601).w16(0);
  EXPECT_EQ(resources.items.at(101), expected.out);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Loading chart: gnd_com...", "Successful"}));
}

// Compiles two charts from one source and pins how each kind of row is marked. Negative first
// words stand where a plain row has its weight, so they cannot be mistaken for one.
TEST(UpsChartCommand, RowsOfEveryKind) {
  MemoryResources resources;
  RecordingLog log;
  std::string source = header("EXPCAMX", "1 2/3") +
                       "[letter] 10.00 11.00\n"
                       "0-1 12.00 13.00\n"
                       "2   14.00 15.00\n"
                       "3-10 1.10/20.00 1.20/25.00\n"
                       "11- 1.00/30.00 1.05/35.00\n"
                       "[end]\n" +
                       header("GND_CWT", "2") +
                       "[tier] 1\n0-499 40.00\n0 38.00\n[tier] 2\n0- 36.00\n[end]\n";
  ASSERT_EQ(load_standard(resources, source, log), 0) << log.errors().front();
  Bytes express;
  // A slash does not split a zone name: "2/3" is one zone.
  express.w32(kJan1998).text("N").text("1").text("2/3").text("");
  express.w16(-1).w32(1000).w32(1100);
  // The range 0-1 is stored as a plain row for its upper weight, 1.
  express.w16(1).w32(1200).w32(1300);
  express.w16(2).w32(1400).w32(1500);
  // A row with minimums holds both ends of its range, then the rates of all zones, then the
  // minimums of all zones. The pairs 1.10/20.00 and 1.20/25.00 become 110, 120, 2000, 2500.
  express.w16(-2).w16(3).w16(10).w32(110).w32(120).w32(2000).w32(2500);
  // An open range such as "11-" stores 0 as its upper weight.
  express.w16(-2).w16(11).w16(0).w32(100).w32(105).w32(3000).w32(3500);
  express.w16(0);
  EXPECT_EQ(resources.items.at(201), express.out);
  Bytes tiers;
  tiers.w32(kJan1998).text("N").text("2").text("");
  // A tier row holds its tier number and upper weight. The lower weight is not stored, since it
  // must be 0.
  tiers.w16(-3).w16(1).w16(499).w32(4000);
  // "0" and "0-" mean the same in a tier, no upper limit, and both store 0.
  tiers.w16(-3).w16(1).w16(0).w32(3800);
  tiers.w16(-3).w16(2).w16(0).w32(3600);
  tiers.w16(0);
  EXPECT_EQ(resources.items.at(105), tiers.out);
}

// A tier is either one open line, or 0-499 followed by one open line. A tier that stops at 499 is
// refused as soon as the next [tier] or [end] arrives.
TEST(UpsChartCommand, TierLinesFollowTheTierRule) {
  struct Case {
    const char* lines;
    const char* error;  // null: loads
  } cases[] = {
      {"[tier] 1\n0-499 1\n0- 2\n", nullptr},
      {"[tier] 1\n0 2\n", nullptr},
      {"[tier] 1\n0-500 1\n", "The first weight limit for CWT charts must be 499 lbs. (line 7)"},
      {"[tier] 1\n0-499 1\n0-499 1\n0- 1\n", "Only two weight ranges allowed for CWT charts (line 9)"},
      {"[tier] 1\n0-499 1\n0- 2\n0- 3\n", "Previous weight/rate line covered all weights (line 9)"},
      {"[tier] 1\n1-499 1\n", "First weight in range must be 0 (line 7)"},
      {"[tier] 1\n499 1\n", "First weight in range must be 0 (line 7)"},
      {"[tier] 1\n0-499 1\n[tier] 2\n", "Previous weight/rate line did not cover all weights (line 8)"},
      {"[tier] 1\n0-499 1\n", "Previous weight/rate line did not cover all weights (line 8)"},
  };
  for (const Case& c : cases) {
    MemoryResources resources;
    RecordingLog log;
    std::string source = header("GND_CWT", "2") + c.lines + "[end]\n";
    int16_t status = load_standard(resources, source, log);
    if (c.error == nullptr) {
      EXPECT_EQ(status, 0) << c.lines;
      EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    } else {
      EXPECT_EQ(status, ups::kSeeServerWindow) << c.lines;
      ASSERT_FALSE(log.errors().empty()) << c.lines;
      EXPECT_EQ(log.errors().front(), c.error);
      // Nothing may be stored for the refused chart, although some of its lines were good.
      EXPECT_EQ(resources.items.count(105), 0u);
    }
  }
}

// Each case breaks one rule in an otherwise ordered source. The order of commands is part of what
// is tested, so a case must be correct up to the line its message names.
TEST(UpsChartCommand, EveryMessage) {
  struct Case {
    // Many cases stop without [end], because the error is reported while the line is being read.
    // Weight 40000 fails because it does not fit the signed 16-bit word a weight is stored in.
    std::string source;
    const char* error;
  } cases[] = {
      {header("STDCAMX") + "1 5 6\n[end]\n", "Previous weight/rate line did not cover all weights (line 7)"},
      {"[start] gnd_com\n[name] a\n[date] 1/1/98\n[name] b\n", "NAME must be first command (line 4)"},
      {"[start] charges\n[name] x\n", "NAME is not a valid command for the Additional Charges chart (line 2)"},
      {"[start] gnd_com\n[date] 1/1/98\n", "DATE must be second command (line 2)"},
      {"[start] gnd_com\n[name] a\n[ratemethod] book\n", "RATEMETHOD must be third command (line 3)"},
      {"[start] gnd_com\n[name] a\n[date] 1/1/98\n[ratemethod] list\n",
       "RATEMETHOD must be either BOOK or DISCOUNT (line 4)"},
      {"[start] gnd_com\n[name] a\n[date] 1/1/98\n[zones] 1\n", "ZONES must be fourth command (line 4)"},
      {"[start] gnd_com\n[name] a\n[date] 1/1/98\n[ratemethod] book\n[zones] /* none */\n", "Invalid zones (line 5)"},
      {header("NDA") + "1 5 6\n[letter] 1 2\n", "LETTER must be fifth command (line 7)"},
      {header("GND_COM") + "[letter] 1 2\n", "Letter rates are not allowed for this service (line 6)"},
      {header("GND_COM") + "[cod] 1\n", "COD is only a valid command for the Additional Charges chart (line 6)"},
      {header("GND_COM") + "[haz] 1\n", "HAZ is only a valid command for the Additional Charges chart (line 6)"},
      {header("GND_COM") + "[satdel] 1\n", "SATDEL is only a valid command for the Additional Charges chart (line 6)"},
      {"[start] gnd_xyz\n", "Invalid parameter on START command (line 1)"},
      {header("GND_COM") + "[end]\n", "END command must follow rate/weight data (line 6)"},
      {"[start] charges\n[end]\n", "No Additional Charges found (line 2)"},
      {std::string(kDiscountHead) + "[end]\n", "END command must follow DISCOUNT command (line 4)"},
      {header("GND_CWT") + "[tier] 1\n[tier] 2\n", "TIER command must follow ZONES or WEIGHT command (line 7)"},
      {header("GND_COM") + "[tier] 1\n", "Tiers are not allowed for this service (line 6)"},
      {header("GND_CWT") + "[tier] 8\n", "Invalid tier (line 6)"},
      {header("GND_CWT") + "[tier] one\n", "Invalid tier (line 6)"},
      {header("STDCAMX") + "1-0 1.00/5.00 1.00/5.00\n2 5 6\n", "Previous weight/rate line covered all weights (line 7)"},
      {header("GND_COM") + "10-8 1 2\n", "Second weight must not be less than first (line 6)"},
      {header("GND_COM") + "5 1 2\n5 1 2\n", "Weight must be greater than previous weight (line 7)"},
      {header("GND_COM") + "0-5 1 2\n0-6 1 2\n", "Weight must be greater than previous weight (line 7)"},
      {header("GND_COM") + "5-10 1 2\n", "First weight in range must be 0 (line 6)"},
      {header("GND_CWT") + "[tier] 1\n0-500 1 2\n", "The first weight limit for CWT charts must be 499 lbs. (line 7)"},
      {header("GND_CWT") + "[tier] 1\n0-499 1 2\n0-499 1 2\n0- 1 2\n",
       "Only two weight ranges allowed for CWT charts (line 9)"},
      {header("GND_COM") + "1 1.00/2.00 3.00/4.00\n", "Rates with minimums are not allowed (line 6)"},
      {header("GND_CWT") + "1 1 2\n", "Normal weight based rates are not allowed for this service (line 6)"},
      {header("GND_COM") + "0-0 1 2\n", "Second weight in range must not be 0 (line 6)"},
      {header("GND_COM") + "0- 1 2\n", "Second weight in range must not be 0 (line 6)"},
      {"[start] gnd_com\n[name] a\n1 2 3\n", "Weight/rate line not in correct location (line 3)"},
      {"[start] charges\n[zones] 1\n", "Command is not valid for the Additional Charges chart (line 2)"},
      {std::string(kDiscountHead) + "[weight] 1-2\n", "WEIGHT command must follow ZONE, POSTAL or CITY command (line 4)"},
      {"[start] discounts\n[name] D\n[service] XYZ\n", "Invalid service symbol on SERVICE command (line 3)"},
      {"[start] discounts\n[service] GND\n", "SERVICE must be second command (line 2)"},
      {std::string(kDiscountHead) + "[zone] 002-005\n[discount] 5%\n", "DISCOUNT command must follow WEIGHT command (line 5)"},
      {std::string(kDiscountHead) + "[zone] 002\n[postal] 30301\n", "POSTAL command must follow COUNTRY command (line 5)"},
      {std::string(kDiscountHead) + "[zone] 005-002\n", "Second zone greater than first (line 4)"},
      {"[start] discounts\n[name] D\n[zone] 002\n", "ZONE command must follow SERVICE or DISCOUNT command (line 3)"},
      {std::string(kDiscountHead) + "[city]\n", "No city specified (line 4)"},
      {std::string(kDiscountHead) + "[zone] 2\n[city] Boston\n", "CITY command must follow SERVICE or DISCOUNT command (line 5)"},
      {std::string(kDiscountHead) + "[country]\n", "No country specified (line 4)"},
      {std::string(kDiscountHead) + "[country] ATLANTIS\n", "Invalid country symbol specified (line 4)"},
      {std::string(kDiscountHead) + "[zone] 2\n[country] CANADA\n",
       "COUNTRY command must follow SERVICE or DISCOUNT command (line 5)"},
      {header("GND_COM") + "[kg]\n", "Invalid command (line 6)"},
      {std::string(kDiscountHead) + "[zones] 1\n", "Invalid command (line 4)"},
      {"[start] gnd_com\n[name] a\n[date] 13/45/98\n", "Invalid command (line 3)"},
      {header("GND_COM") + "1 5.00\n", "Must contain 2 values (line 6)"},
      {header("GND_COM") + "1 5.00 six\n", "Must contain 2 values (line 6)"},
      {"[start] charges\n[cod] 1 2\n", "Must contain 1 values (line 2)"},
      {header("STDCAMX") + "1-5 1.00/2.00 3.00\n", "Rates with minimums are required (line 6)"},
      {header("GND_COM") + "1.5 1 2\n", "Invalid weight (line 6)"},
      {header("GND_COM") + "40000 1 2\n", "Invalid weight (line 6)"},
      {std::string(kDiscountHead) + "[zone] 0005\n", "Invalid zones (line 4)"},
      {std::string(kDiscountHead) + "[country] UNITED_STATES\n[postal] 30399-30301\n", "Range out of order (line 5)"},
      {std::string(kDiscountHead) + "[country] CANADA\n[postal] K1A-K2A\n",
       "Specified country has no postal code format (line 5)"},
      {std::string(kDiscountHead) + "[zone] 2\n[weight] heavy-\n", "Invalid weight (line 5)"},
      {std::string(kDiscountHead) + "[zone] 2\n[weight] 5-2\n", "Second weight must not be less than first (line 5)"},
      {std::string(kDiscountHead) + "[zone] 2\n[weight] 1-\n[discount] lots\n", "Must contain 1 values (line 6)"},
  };
  for (const Case& c : cases) {
    ShipperFixture fixture;
    EXPECT_EQ(fixture.load(c.source), ups::kSeeServerWindow) << c.source;
    std::vector<std::string> errors = fixture.log.errors();
    ASSERT_FALSE(errors.empty()) << c.source;
    // Only the first message is compared, so later lines may add others without breaking the case.
    EXPECT_EQ(errors.front(), c.error) << c.source;
    // A refused chart must not leave a new table behind.
    EXPECT_EQ(fixture.saved_table, 0) << c.source;
  }
}

// The compiler has to go on counting past the limit, because the message names the full size and
// not the point where the limit was passed.
TEST(UpsChartCommand, OversizedChartIsRefusedWithItsRealSize) {
  std::string source = header("GND_COM", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20");
  // Weights must rise from line to line, so the row number serves as the weight.
  for (int pounds = 1; pounds <= 800; ++pounds) {
    source += std::to_string(pounds);
    for (int zone = 0; zone < 20; ++zone) source += " 1.00";
    source += "\n";
  }
  source += "[end]\n";
  ShipperFixture fixture;
  EXPECT_EQ(fixture.load(source), ups::kSeeServerWindow);
  // 4 + 2 + 20 zone names + the empty text + 800 rows of 82 bytes + the end word
  size_t size = 4 + 2 + (9 * 2 + 11 * 3) + 1 + 800 * 82 + 2;
  // Unlike the messages about single lines, this one carries no line number.
  EXPECT_EQ(fixture.log.errors().front(),
            "Actual chart size (" + std::to_string(size) + ") exceeds maximum (64000)");
  EXPECT_TRUE(fixture.resources.items.empty());
}

// Loads a rate chart, an additional charges chart and a discount chart from one source, then
// checks their table entries and the bytes of the last two images.
TEST(UpsChartCommand, ChartsGoIntoTheShippersTable) {
  ShipperFixture fixture;
  std::string source = header("GND_COM") + "1 5 6\n[end]\n" +
                       "[start] charges\n[cod] 4.50\n[haz] 10\n[satdel] 7.25\n[end]\n" + std::string(kDiscountHead) +
                       "[zone] 002-005\n[weight] 1 lbs-5\n[discount] 10.00% Total\n"
                       "[country] united_states\n[postal] 30301-30399-1234\n[weight] -\n[discount] 2.50\n"
                       "[city] Atlanta\n[weight] 8 oz\n[discount] 5%\n"
                       "[end]\n";
  ASSERT_EQ(fixture.load(source), 0) << fixture.log.errors().front();
  ASSERT_NE(fixture.saved_table, 0);
  // The table's id is allocated from the range that starts at kFirstChartResource; the fixed ids
  // such as 101 only appear as chart_id.
  EXPECT_GE(fixture.saved_table, ups::kFirstChartResource);
  std::vector<ups::UpsChartEntry> table = fixture.table();
  ASSERT_EQ(table.size(), 3u);
  // The unary plus yields a temporary value, so the macro's reference parameters bind to that and
  // not to the field inside the entry. The same is done for the other integer fields.
  EXPECT_EQ(+table[0].kind, ups::kChartRate);
  EXPECT_EQ(+table[0].chart_id, 101);
  EXPECT_STREQ(table[0].name, "N");
  // The header says BOOK, which sets this flag; DISCOUNT leaves it clear.
  EXPECT_EQ(table[0].flags & ups::kChartReplacesStandard, 1);
  EXPECT_EQ(+table[1].kind, ups::kChartAdditionalCharges);
  EXPECT_EQ(+table[1].chart_id, 50);
  EXPECT_STREQ(table[1].name, "Additional Charges");
  EXPECT_EQ(+table[2].kind, ups::kChartDiscounts);
  EXPECT_STREQ(table[2].name, "D");
  EXPECT_EQ(+table[2].service, 1);
  // Four different ids prove that the table and each chart have a resource of their own.
  std::set<int16_t> ids{fixture.saved_table, table[0].resource, table[1].resource, table[2].resource};
  EXPECT_EQ(ids.size(), 4u);

  Bytes charges;
  // Each charge is a 16-bit code and a 32-bit amount in cents, in source order and without an end
  // word.
  charges.w16(6).w32(450).w16(7).w32(1000).w16(9).w32(725);
  EXPECT_EQ(fixture.resources.items.at(+table[1].resource), charges.out);

  const std::vector<uint8_t>& discounts = fixture.resources.items.at(+table[2].resource);
  // Every discount row starts with the same 18 bytes: kind, two weights, two 16-bit words and the
  // amount. Zones add 2 x 4 bytes, a country 2 + 2 x 11, and a city 36. The rows therefore start
  // at 0, 26 and 68.
  ASSERT_EQ(discounts.size(), 26u + 42u + 54u);
  // Zone row: 10.00% followed by Total is a percent of base and accessorials.
  EXPECT_EQ(read16(discounts, 0), ups::kDiscountZone);
  // "1 lbs-5" mixes a weight with a unit and one without; both count as pounds and are stored in
  // thousandths.
  EXPECT_EQ(read32(discounts, 2), 1000);
  EXPECT_EQ(read32(discounts, 6), 5000);
  EXPECT_EQ(read16(discounts, 10), 1);
  EXPECT_EQ(read16(discounts, 12), 0);
  // Percents keep two decimals like amounts, so 10.00% is 1000. The word at offset 10 tells them
  // apart: 1 for a percent, 0 for an amount.
  EXPECT_EQ(read32(discounts, 14), 1000);
  EXPECT_STREQ(reinterpret_cast<const char*>(&discounts[18]), "002");
  EXPECT_STREQ(reinterpret_cast<const char*>(&discounts[22]), "005");
  // Country row: open weights, a fixed amount, the ZIP+4 range split at the right dash.
  EXPECT_EQ(read16(discounts, 26), ups::kDiscountCountry);
  // An open end is -1, not 0, when [weight] is just a dash.
  EXPECT_EQ(read32(discounts, 28), -1);
  EXPECT_EQ(read32(discounts, 32), -1);
  EXPECT_EQ(read16(discounts, 36), 0);
  EXPECT_EQ(read32(discounts, 40), 250);
  EXPECT_EQ(read16(discounts, 44), 998);
  // Of the two dashes in "30301-30399-1234" the first separates the range. A ZIP without its last
  // four digits is filled up with -0000 to 10 characters, and the NUL makes 11.
  EXPECT_STREQ(reinterpret_cast<const char*>(&discounts[46]), "30301-0000");
  EXPECT_STREQ(reinterpret_cast<const char*>(&discounts[57]), "30399-1234");
  // City row: one weight is that weight; a lone percent is of the remaining base.
  EXPECT_EQ(read16(discounts, 68), ups::kDiscountCity);
  // "8 oz" is half a pound, 500, and stands at both ends of the range.
  EXPECT_EQ(read32(discounts, 70), 500);
  EXPECT_EQ(read32(discounts, 74), 500);
  EXPECT_EQ(read16(discounts, 78), 1);
  EXPECT_EQ(read16(discounts, 80), 1);
  EXPECT_EQ(read32(discounts, 82), 500);
  EXPECT_STREQ(reinterpret_cast<const char*>(&discounts[86]), "Atlanta");
}

// Charts are stored one by one as they end, so a load that fails later still keeps the ones
// already finished.
TEST(UpsChartCommand, ReloadReusesTheEntryAndAFailedChartKeepsTheOldOne) {
  ShipperFixture fixture;
  ASSERT_EQ(fixture.load(header("NDA") + "1 5 6\n[end]\n" + kDiscountHead + "[zone] 1\n[weight] 1\n[discount] 1\n[end]\n"), 0);
  std::vector<ups::UpsChartEntry> before = fixture.table();
  // Copied on purpose: the reload writes over the stored bytes under the same id.
  std::vector<uint8_t> old_image = fixture.resources.items.at(+before[0].resource);

  std::string again = "[start] NDA\n[name] Changed\n[date] 1/1/98\n[ratemethod] discount\n[zones] 002 003\n"
                      "1 7 8\n[end]\n"
                      "[start] discounts\n[name] d\n[service] NDA\n[zone] 1\n[weight] 1\n[discount] 2\n[end]\n"
                      "[start] nda\n[name] Broken\n[date] 1/1/98\n[ratemethod] book\n[zones] 002\n1 1 2\n[end]\n";
  int16_t table_id = fixture.saved_table;
  // Cleared so that a call of the save callback during the reload would show.
  fixture.saved_table = 0;
  // One bad chart makes the whole load report failure, although two were stored.
  EXPECT_EQ(fixture.load(again, table_id), ups::kSeeServerWindow);
  EXPECT_EQ(fixture.saved_table, 0);  // the table existed: the shipper record is not touched
  fixture.saved_table = table_id;
  std::vector<ups::UpsChartEntry> after = fixture.table();
  // Still two entries: the rate chart was matched by its chart id and the discounts by name, so
  // neither was added again.
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(+after[0].resource, +before[0].resource);
  // "Changed" and not "Broken": the failed third chart left the entry as the first had set it.
  EXPECT_STREQ(after[0].name, "Changed");
  EXPECT_EQ(after[0].flags & ups::kChartReplacesStandard, 0);
  EXPECT_NE(fixture.resources.items.at(+after[0].resource), old_image);
  // Offset of the first rate: 4 for the date, 8 for "Changed", 4 + 4 + 1 for the zones with their
  // empty text, and 2 for the weight.
  EXPECT_EQ(read32(fixture.resources.items.at(+after[0].resource), 4 + 8 + 9 + 2), 700);
  EXPECT_EQ(+after[1].resource, +before[1].resource);  // discounts match by name in any case
  // The service is not part of the match; it is overwritten, from ground to NDA.
  EXPECT_EQ(+after[1].service, 2);
  EXPECT_EQ(fixture.log.errors(), (std::vector<std::string>{"Must contain 1 values (line 20)"}));

  std::optional<ups::UpsChartEntry> found = ups::ups_find_chart_entry(fixture.resources, table_id, 121);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(+found->resource, +before[0].resource);
  // Only NDA, chart 121, is in this table; the ground chart's id finds nothing, and neither does
  // table id 0.
  EXPECT_FALSE(ups::ups_find_chart_entry(fixture.resources, table_id, 101).has_value());
  EXPECT_FALSE(ups::ups_find_chart_entry(fixture.resources, 0, 121).has_value());
}

// Covers what is refused by the store and not by the syntax: a failing write, a damaged table and
// a chart kind the sink does not take.
TEST(UpsChartCommand, StoreFailuresRejectTheChart) {
  ShipperFixture fixture;
  fixture.resources.fail_writes = true;
  EXPECT_EQ(fixture.load(header("GND_COM") + "1 5 6\n[end]\n"), ups::kSeeServerWindow);
  EXPECT_EQ(fixture.log.errors(), (std::vector<std::string>{"File write failure (line 7)"}));

  // A damaged table (not whole rows) is not overwritten.
  ShipperFixture damaged;
  // Ten bytes are not a whole number of table entries, so the table counts as damaged.
  damaged.resources.items[2000] = std::vector<uint8_t>(10, 0xAA);
  EXPECT_EQ(damaged.load(header("GND_COM") + "1 5 6\n[end]\n", 2000), ups::kSeeServerWindow);
  // The bytes must stay as they were: rewriting the table would lose whatever it still listed.
  EXPECT_EQ(damaged.resources.items.at(2000), std::vector<uint8_t>(10, 0xAA));

  // The standard charts take rate charts only.
  MemoryResources resources;
  RecordingLog log;
  EXPECT_EQ(load_standard(resources, "[start] charges\n[cod] 1\n[end]\n", log), ups::kSeeServerWindow);
  EXPECT_EQ(log.errors().front(), "Invalid parameter on START command (line 1)");
}

// The old-discount conversion writes empty ranges as "[zone]     " and "[weight]   ": they load
// as open.
TEST(UpsChartCommand, ConvertedDiscountFileLoads) {
  ShipperFixture fixture;
  std::ifstream in(std::string(UPS_TEST_DIR) + "/golden/DISC1.DAT");
  std::stringstream source;
  source << in.rdbuf();
  ASSERT_EQ(fixture.load(source.str()), 0) << fixture.log.errors().front();
  std::vector<ups::UpsChartEntry> table = fixture.table();
  ASSERT_EQ(table.size(), 1u);
  EXPECT_STREQ(table[0].name, "Ground");
  EXPECT_EQ(+table[0].service, 1);
  const std::vector<uint8_t>& rows = fixture.resources.items.at(+table[0].resource);
  // A zone row, a country row and another zone row, by the sizes 26, 42 and 26.
  ASSERT_EQ(rows.size(), 26u + 42u + 26u);
  Bytes expected;
  // Weights from 1 lb up with an open end, and 5.00 percent. The last two zero words are the two
  // zone fields of four bytes, left empty by the blank range.
  expected.w16(1).w32(1000).w32(-1).w16(1).w16(0).w32(500).w32(0).w32(0);
  expected.w16(2).w32(-1).w32(-1).w16(0).w16(1).w32(250).w16(998);
  for (const char* zip : {"30301-0000", "30399-0000"}) {
    std::string field(zip);
    // The field is 11 bytes with its NUL, so the 10 characters are padded to full width before
    // they are added.
    field.resize(11, '\0');
    expected.out.insert(expected.out.end(), field.begin(), field.end());
  }
  // Only the lower end is open here: -1 up to 70 lbs, with a fixed amount of 1.25 for zones 002 to
  // 004.
  expected.w16(1).w32(-1).w32(70000).w16(0).w16(0).w32(125);
  expected.out.insert(expected.out.end(), {'0', '0', '2', 0, '0', '0', '4', 0});
  EXPECT_EQ(rows, expected.out);
}

// Keys name an entry for deletion: kind and chart id for rates and charges, kind and name for
// discounts, where the chart id would not tell two apart.
TEST(UpsChartTable, EntryKeysAndDeletion) {
  ShipperFixture fixture;
  ASSERT_EQ(fixture.load(header("GND_COM") + "1 5 6\n[end]\n[start] charges\n[cod] 1\n[end]\n" + kDiscountHead +
                         "[zone] 1\n[weight] 1\n[discount] 1\n[end]\n"),
            0);
  std::vector<ups::UpsChartEntry> table = fixture.table();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(ups::ups_chart_entry_key(table[0]), "1 101");
  EXPECT_EQ(ups::ups_chart_entry_key(table[1]), "2 50");
  EXPECT_EQ(ups::ups_chart_entry_key(table[2]), "3 D");

  int16_t table_id = fixture.saved_table;
  // The id goes in by pointer because deletion can remove the table itself and then has to clear
  // it. Here two charts remain, so it stays.
  ASSERT_TRUE(ups::ups_delete_charts(fixture.resources, &table_id, "2 50"));
  EXPECT_EQ(table_id, fixture.saved_table);
  // Deleting an entry must also remove the chart's image, or the resource would be left without an
  // owner.
  EXPECT_EQ(fixture.resources.items.count(+table[1].resource), 0u);
  EXPECT_EQ(fixture.table().size(), 2u);
  // A key that matches nothing is no failure; the table is left as it was.
  ASSERT_TRUE(ups::ups_delete_charts(fixture.resources, &table_id, "9 9"));
  EXPECT_EQ(fixture.table().size(), 2u);
  ASSERT_TRUE(ups::ups_delete_charts(fixture.resources, &table_id, ""));
  // With the last chart gone the table's own resource is removed too, and the id returns to 0, the
  // value for having no table.
  EXPECT_EQ(table_id, 0);
  EXPECT_TRUE(fixture.resources.items.empty());
  // Deleting again with table id 0 succeeds, so callers need not check for a table first.
  EXPECT_TRUE(ups::ups_delete_charts(fixture.resources, &table_id, ""));
}

}  // namespace
