// The UPS images read back as compiled, and damaged ones read as nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "chart_fixture.h"
#include "memory_resources.h"
#include "ups/charts/chart_loader.h"
#include "ups/charts/ups_chart_command.h"
#include "ups/charts/ups_chart_reader.h"

namespace {

using ups_test::MemoryResources;
using ups_test::RecordingLog;

// Compiles a chart source into binary images in memory and checks that the readers return its
// values, or nothing when bytes are cut off or altered. The parser drives the compiler, the sink
// stores each image as a resource, and its callback hands back the id of the table, through which
// the images are collected by chart kind. Both tests start from the same source, and the byte
// offsets in the second depend on its exact texts.
std::map<int16_t, std::vector<uint8_t>> compile(const std::string& source) {
  MemoryResources resources;
  int16_t table = 0;
  ups::ShipperChartSink sink(resources, 0, [&](int16_t id) {
    table = id;
    return true;
  });
  ups_test::FakeNameAddress na;
  ups::UpsChartCompiler compiler(sink, ups_test::test_services(), &na);
  RecordingLog log;
  // EXPECT rather than ASSERT, because ASSERT_EQ returns without a value and so only compiles in
  // functions returning void.
  EXPECT_EQ(ups::rate_parse_chart_text(std::ref(compiler), source, log.writer()), 0)
      << (log.errors().empty() ? "" : log.errors().front());
  std::map<int16_t, std::vector<uint8_t>> images;
  // An unreadable table becomes an empty list, so the images.at calls in the tests then throw and
  // fail the test.
  std::vector<ups::UpsChartEntry> entries = ups::ups_read_chart_table(resources, table).value_or(std::vector<ups::UpsChartEntry>{});
  // Unary plus makes a temporary of the field, so the map functions bind their reference to that
  // value and not to the field itself.
  for (const ups::UpsChartEntry& entry : entries)
    images[+entry.kind] = resources.items.at(+entry.resource);
  return images;
}

const char* kSource =
    "[start] expcamx\n[name] Express\n[date] 1/5/98\n[ratemethod] book\n[zones] 051 052/053\n"
    "[letter] 20.00 21.00\n0-1 30.00 31.00\n2 32.00 33.00\n3- 1.10/40.00 1.20/45.00\n[end]\n"
    "[start] charges\n[cod] 4.50\n[satdel] 7.25\n[end]\n"
    "[start] discounts\n[name] D\n[service] NDA\n[zone] 002-005\n[weight] 1-5\n[discount] 10.00%\n"
    "[country] UNITED_STATES\n[postal] 30301\n[weight] -\n[discount] 2.50\n"
    "[city] Atlanta\n[weight] 2\n[discount] 1.00 Total\n[end]\n";

TEST(UpsChartReader, ReadsWhatTheHandlerCompiled) {
  std::map<int16_t, std::vector<uint8_t>> images = compile(kSource);
  std::optional<ups::UpsRateChart> rate = ups::ups_rate_chart_read(images.at(ups::kChartRate));
  ASSERT_TRUE(rate.has_value());
  // The day number fills the upper 16 bits and the lower half is zero. 6580 is 5 January 1998 when
  // 1 January 1980 counts as day 1.
  EXPECT_EQ(rate->date, uint32_t{6580} << 16);
  EXPECT_EQ(rate->name, "Express");
  EXPECT_EQ(rate->zones, (std::vector<std::string>{"051", "052/053"}));
  ASSERT_EQ(rate->rows.size(), 4u);
  EXPECT_EQ(rate->rows[0].key, ups::kRowLetter);
  EXPECT_EQ(rate->rows[1].key, 1);
  EXPECT_EQ(rate->rows[2].rates, (std::vector<int32_t>{3200, 3300}));
  // The open range "3-" yields a row with first 3 and second 0, and the 40.00 after the slash
  // becomes the minimum 4000 in hundredths.
  EXPECT_EQ(rate->rows[3].key, ups::kRowMinimums);
  EXPECT_EQ(rate->rows[3].first, 3);
  EXPECT_EQ(rate->rows[3].second, 0);
  EXPECT_EQ(rate->rows[3].minimums, (std::vector<int32_t>{4000, 4500}));

  std::optional<std::vector<ups::ChargeRow>> charges = ups::ups_charge_rows_read(images.at(ups::kChartAdditionalCharges));
  ASSERT_TRUE(charges.has_value());
  ASSERT_EQ(charges->size(), 2u);
  EXPECT_EQ(+(*charges)[1].kind, ups::kChargeSaturdayDelivery);
  EXPECT_EQ(+(*charges)[1].amount, 725);

  std::optional<std::vector<ups::UpsDiscountRow>> discounts = ups::ups_discount_rows_read(images.at(ups::kChartDiscounts));
  ASSERT_TRUE(discounts.has_value());
  ASSERT_EQ(discounts->size(), 3u);
  EXPECT_EQ((*discounts)[0].zone_to, "005");
  // "10.00%" without the word Total sets of_base to 1, while "1.00 Total" in the third row clears
  // it.
  EXPECT_EQ(+(*discounts)[0].head.of_base, 1);
  EXPECT_EQ((*discounts)[1].country, 998);
  EXPECT_EQ((*discounts)[1].postal_from, "30301-0000");
  EXPECT_EQ((*discounts)[1].postal_to, "30301-0000");
  EXPECT_EQ((*discounts)[2].city, "Atlanta");
  EXPECT_EQ(+(*discounts)[2].head.of_base, 0);
}

TEST(UpsChartReader, DamagedImagesReadAsNothing) {
  std::map<int16_t, std::vector<uint8_t>> images = compile(kSource);
  const std::vector<uint8_t>& rate = images.at(ups::kChartRate);
  for (size_t cut = 0; cut < rate.size(); ++cut)
    EXPECT_FALSE(ups::ups_rate_chart_read({rate.data(), cut}).has_value()) << cut;
  std::vector<uint8_t> bad_row = rate;
  // The sum is 25, where the first row begins with its key as a little-endian 16-bit word, so F0
  // FF reads as -16.
  size_t first_row = 4 + 8 + 4 + 8 + 1;  // date, "Express", two headings, the empty text
  bad_row[first_row] = 0xF0;              // -16 is no row kind
  bad_row[first_row + 1] = 0xFF;
  EXPECT_FALSE(ups::ups_rate_chart_read(bad_row).has_value());
  // Four date bytes, the name "N" with its NUL, then an empty text that ends the headings before
  // any zone was named.
  std::vector<uint8_t> no_zones = {0, 0, 0, 0, 'N', 0, 0, 0, 0};
  EXPECT_FALSE(ups::ups_rate_chart_read(no_zones).has_value());

  const std::vector<uint8_t>& charges = images.at(ups::kChartAdditionalCharges);
  EXPECT_FALSE(ups::ups_charge_rows_read({charges.data(), charges.size() - 1}).has_value());
  const std::vector<uint8_t>& discounts = images.at(ups::kChartDiscounts);
  for (size_t cut = 1; cut < discounts.size(); ++cut) {
    // Discount rows simply follow one another, so a cut after the first row (26 bytes) or the
    // second (68) is still a whole, shorter image. Any other cut splits a row.
    bool whole = cut == 26 || cut == 26 + 42;
    EXPECT_EQ(ups::ups_discount_rows_read({discounts.data(), cut}).has_value(), whole) << cut;
  }
  std::vector<uint8_t> bad_type = discounts;
  // Byte 26 starts the second row. The first row stays intact, yet the whole read must fail
  // instead of returning that one row.
  bad_type[26] = 9;
  EXPECT_FALSE(ups::ups_discount_rows_read(bad_type).has_value());
}

}  // namespace
