// The DHL account's check digit, the band's invoice counter, the dimensional weight, the rate
// tables' rows, the manifest's fields and the master special values an upgrade adds.
#include <gtest/gtest.h>

#include <cstring>

#include "dhl_manifest_file.h"
#include "expquote/rating/dhl_rates.h"
#include "expquote/tables/dhl_resource_upgrade.h"
#include "expquote/tables/dhl_shippers.h"
#include "foundation/tables/charge_table.h"

namespace {

TEST(DhlAccount, TheFourthDigitChecksTheOtherEight) {
  // Check digits worked out apart: 1 x (d1 + d3 + d6 + d8) + 3 x (d2 + d5 + d7 + d9), then
  // (10 - sum mod 10) mod 10.
  struct Case {
    const char* account;
    int valid;
  };
  const Case cases[] = {{"123356789", 1}, {"000000000", 1}, {"986854321", 1}, {"555055555", 1}, {"314515926", 1},
                        {"123456789", 0}, {"986954321", 0}, {"12335678", 0},  {"1233567890", 0}, {"12335678a", 0},
                        {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(dhl::dhl_account_valid(c.account), c.valid) << c.account;
}

TEST(DhlBand, TheInvoiceCounterWrapsAfter9999) {
  const std::pair<int16_t, int16_t> cases[] = {{0, 1}, {1, 2}, {9998, 9999}, {9999, 0}, {-1, 0}, {12000, 0}};
  for (const auto& [given, next] : cases) EXPECT_EQ(dhl::dhl_following_invoice(given), next) << given;
}

TEST(DhlRates, DimensionalWeightDividesBy194ForTheUsaAnd166Elsewhere) {
  EXPECT_EQ(dhl::dhl_dim_divisor(998), 194);
  EXPECT_EQ(dhl::dhl_dim_divisor(224), 194);
  EXPECT_EQ(dhl::dhl_dim_divisor(269), 194);
  EXPECT_EQ(dhl::dhl_dim_divisor(746), 166);
  EXPECT_EQ(dhl::dhl_dim_weight(20, 10, 10, 998), 11);  // 2000 / 194 = 10.3
  EXPECT_EQ(dhl::dhl_dim_weight(20, 10, 10, 746), 13);  // 2000 / 166 = 12.05
  EXPECT_EQ(dhl::dhl_dim_weight(0, 10, 10, 998), 0);
}

TEST(DhlRates, RowsChargeByBreakPerPoundAboveOrTimesTheWeight) {
  const dhl::RateTable table{{"1", "2"},
                             {{5, {1000, 1200}}, {10, {2000, 2400}}, {dhl::kBreakPerPoundAbove, {100, 150}}}};
  const std::optional<dhl::RateTable> parsed = dhl::dhl_parse_rate_table(dhl::dhl_rate_table_bytes(table));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(dhl::dhl_table_rate(*parsed, '1', 3), 1000);
  EXPECT_EQ(dhl::dhl_table_rate(*parsed, '2', 10), 2400);
  EXPECT_EQ(dhl::dhl_table_rate(*parsed, '1', 14), 2000 + 4 * 100);
  EXPECT_FALSE(dhl::dhl_table_rate(*parsed, '7', 3));
  const dhl::RateTable heavy{{"1"}, {{dhl::kBreakTimesWeight, {120}}}};
  EXPECT_EQ(dhl::dhl_table_row_rate(heavy, 1, '1', 150), 18000);
  const std::vector<uint8_t> cut = dhl::dhl_rate_table_bytes(table);
  EXPECT_FALSE(dhl::dhl_parse_rate_table(std::span<const uint8_t>(cut.data(), cut.size() - 1)));
}

TEST(DhlManifest, AFieldIsCutTrimmedAndKeepsItsSeparatorsOut) {
  const std::pair<dhl::ManifestField, const char*> cases[] = {
      {{"ACME", 30}, "ACME|"},           {{"", 3}, " |"},
      {{"ABCDEFGHIJ", 4}, "ABCD|"},      {{"AB  ", 4}, "AB|"},
      {{"Smith|Jones", 30}, "Smith Jones|"}, {{"two\r\nlines", 30}, "two  lines|"},
      {{"   ", 3}, " |"},
  };
  for (const auto& [field, text] : cases) EXPECT_EQ(dhl::dhl_manifest_field(field), text) << field.value;
}

std::vector<uint8_t> charge_table(std::initializer_list<int16_t> ids) {
  std::vector<uint8_t> bytes;
  for (int16_t id : ids) {
    foundation::ChargeEntry entry{};
    entry.id = id;
    entry.service_count = 1;
    const auto* p = reinterpret_cast<const uint8_t*>(&entry);
    bytes.insert(bytes.end(), p, p + sizeof entry);
    bytes.push_back(1);
    bytes.push_back(0);
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

TEST(DhlUpgrade, MasterSpecialValuesTheShipperLacksAreAppended) {
  std::vector<int16_t> added;
  const std::vector<uint8_t> grown = dhl::dhl_add_missing_charges(charge_table({1, 3}), charge_table({1, 2, 3, 13}), &added);
  EXPECT_EQ(added, (std::vector<int16_t>{2, 13}));
  EXPECT_EQ(dhl::dhl_charge_ids(grown), (std::vector<int16_t>{1, 3, 2, 13}));
  EXPECT_EQ(grown.size(), 4 * 105u + 2);
  added.clear();
  dhl::dhl_add_missing_charges(grown, charge_table({1, 2}), &added);
  EXPECT_TRUE(added.empty());
}

}  // namespace
