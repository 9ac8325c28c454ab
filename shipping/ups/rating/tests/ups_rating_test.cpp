// Rating UPS packages and bundles: the chart passes, billable weights, the percent rule, charges,
// hundredweight bundles and the rating callback's totals.
#include <gtest/gtest.h>

#include <cstring>

#include "chart_fixture.h"
#include "foundation/tm/tm_request_hooks.h"
#include "foundation/ipc/token_stubs.h"
#include "memory_resources.h"
#include "rating_fixture.h"
#include "ups/charts/seed_charts.h"
#include "ups/rating/ups_charges.h"
#include "ups/rating/ups_rate_lookup.h"
#include "ups/rating/ups_rating.h"
#include "ups/rating/ups_rating_rules.h"

namespace {

using ups_test::ChartImage;
using ups_test::MemoryResources;

// Amounts are cents and percents are hundredths of a percent, so the divisor is 10000: 1000 x 1250
// / 10000 = 125.
TEST(PercentRule, RoundsAndNeverOverflows) {
  struct Case {
    uint32_t amount, percent, expected;
  } cases[] = {
      {1000, 1250, 125},         // 12.5 % of 10.00
      {1001, 5000, 501},         // half a cent rounds up
      {200000, 30000, 600000},   // 300 %: 6e9 needs more than 32 bits
      {250001, 1000, 25000},     // above 2000.00 in whole dollars first
      {4000000000u, 10000, 4000000000u},
      {0, 9999, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ups::ups_percent_of(c.amount, c.percent), c.expected) << c.amount;
}

// Weights are thousandths of a pound, and a started pound counts in full: 2001 becomes 3000.
// Dimensional weight is volume over a divisor, rounded up the same way, and applies only where it
// exceeds the actual weight.
TEST(BillableWeight, EdgeCases) {
  foundation::UpsShipperRecord shipper = ups_test::make_shipper(1);
  struct Case {
    int16_t service, pkg_type;
    int32_t weight;
    uint16_t length, width, height, oversize;
    int32_t billable;
    bool dimensional;
  } cases[] = {
      {1, 1, 2000, 0, 0, 0, 1, 30000, false},   // oversize ground counts 30 pounds
      {1, 1, 2001, 0, 0, 0, 0, 3000, false},
      {11, 103, 1500, 0, 0, 0, 0, 1500, false},  // a letter to Canada keeps its exact weight
      {2, 1, 1000, 17, 10, 10, 0, 1000, false},  // 1700 cubic inches: no dimensional weight
      {2, 1, 1000, 13, 12, 12, 0, 10000, true},  // 1872 / 194 = 9.6: 10 pounds
      {2, 1, 12000, 13, 12, 12, 0, 12000, false},
      {13, 1, 1000, 13, 12, 12, 0, 12000, true},  // 1872 / 166 = 11.3: 12 pounds
      {10, 1, 1000, 0, 0, 0, 1, 30000, false},
  };
  for (const Case& c : cases) {
    UpsPackageRecord p = ups_test::make_package(1, c.service, c.weight, "002");
    p.pkg_type = c.pkg_type;
    p.length = c.length;
    p.width = c.width;
    p.height = c.height;
    p.oversize = c.oversize;
    EXPECT_EQ(ups::ups_billable_weight(shipper, p), c.billable) << c.service << " " << c.weight;
    // The call also writes dim_weight into the package. It stays 0 when the actual weight wins, as
    // for the 12-pound box whose dimensional weight is only 10 pounds.
    EXPECT_EQ(p.dim_weight != 0, c.dimensional) << c.service << " " << c.weight;
  }
  // Changed after the loop because the cases share this shipper. The same one-pound box was billed
  // 10 pounds above and now keeps its own pound.
  shipper.dim_domestic = 999;
  UpsPackageRecord p = ups_test::make_package(1, 2, 1000, "102");
  p.length = 13, p.width = 12, p.height = 12;
  EXPECT_EQ(ups::ups_billable_weight(shipper, p), 1000) << "999 turns dimensional weight off";
}

struct RateChartLookup : ::testing::Test {
  MemoryResources resources;
  foundation::UpsShipperRecord shipper = ups_test::make_shipper(1);

  void SetUp() override {
    // 101 is the chart for service 1. The column "101/102" serves two zones with one price. From 6
    // pounds on, the row holds cents per pound followed by a minimum for each zone.
    resources.items[101] = ChartImage({"002", "101/102", "103"})
                               .letter({300, 310, 320})
                               .weight_break(1, {500, 510, 520})
                               .weight_break(5, {700, 710, 720})
                               .per_pound(6, 0, {150, 160, 170}, {1000, 1100, 1200})
                               .bytes();
  }
  // Rates service 1 with everything but weight, zone and package type fixed. The result is copied
  // out even when the status is not 0, so callers check the status first.
  int16_t lookup(int32_t weight, const std::string& zone, int16_t pkg = 1, ups::RateLookup* out = nullptr) {
    ups::RateLookup rates;
    int16_t status = ups::rate_chart_lookup(resources, shipper, &rates, weight, 0, zone, 1, pkg, false);
    if (out != nullptr) *out = rates;
    return status;
  }
};

// A row's weight is its inclusive upper limit: 1000 still pays the one-pound price, 1001 moves to
// the five-pound row. Package type 103 takes the letter row whatever the weight rows say. Zone
// "10" begins like two of the columns but must match a whole zone, so it gives 124.
TEST_F(RateChartLookup, RowsAndZones) {
  struct Case {
    int32_t weight;
    const char* zone;
    int16_t pkg;
    int16_t status;
    int32_t charge;
  } cases[] = {
      {500, "002", 1, 0, 500},    {1000, "002", 1, 0, 500},   {1001, "002", 1, 0, 700},
      {5000, "101", 1, 0, 710},   {5000, "102", 1, 0, 710},   {5000, "103", 1, 0, 720},
      {6000, "002", 1, 0, 1000},  // 6 x 150 is raised to the minimum
      {9000, "002", 1, 0, 1350},  {2000, "002", 103, 0, 300}, {2000, "104", 1, 124, 0},
      {2000, "10", 1, 124, 0},
  };
  for (const Case& c : cases) {
    ups::RateLookup rates;
    EXPECT_EQ(lookup(c.weight, c.zone, c.pkg, &rates), c.status) << c.weight << " " << c.zone;
    // A failed lookup has no charge to compare, so the charge is checked only for status 0.
    if (c.status == 0) {
      EXPECT_EQ(rates.standard, c.charge) << c.weight << " " << c.zone;
      EXPECT_EQ(rates.custom, ups::kNoCustomCharge);
    }
  }
  ups::RateLookup rates;
  // Service 6 gives 38, which is a different answer from the 44 that service 4 gets in the next
  // test for having no chart stored.
  EXPECT_EQ(ups::rate_chart_lookup(resources, shipper, &rates, 1000, 0, "002", 6, 1, false), 38);
}

TEST_F(RateChartLookup, NoCoveringRowOrNoChartIsInvalidWeight) {
  // The only row ends at 2 pounds, so a 3-pound package has no row to fall into.
  resources.items[121] = ChartImage({"102"}).weight_break(2, {900}).bytes();
  ups::RateLookup rates;
  EXPECT_EQ(ups::rate_chart_lookup(resources, shipper, &rates, 3000, 0, "102", 2, 1, false), 44);
  EXPECT_EQ(ups::rate_chart_lookup(resources, shipper, &rates, 3000, 0, "102", 4, 1, false), 44);  // no chart 141
  // Three bytes cannot hold a chart. The lookup reports the same status as for an absent chart and
  // takes no price from them.
  resources.items[121] = {1, 2, 3};
  EXPECT_EQ(ups::rate_chart_lookup(resources, shipper, &rates, 1000, 0, "102", 2, 1, false), 44);
}

TEST_F(RateChartLookup, CustomChartIsASecondPass) {
  shipper.chart_table = 2000;
  resources.items[2001] = ChartImage({"002"}).weight_break(150, {450}).bytes();
  // The shipper's table ties standard chart 101 to the shipper's own chart 2001. The lookup reads
  // both, so rates carries 500 as standard and 450 as custom.
  resources.items[2000] = ups_test::chart_table_bytes({ups_test::chart_entry(ups::kChartRate, 101, 2001)});
  ups::RateLookup rates;
  ASSERT_EQ(lookup(1000, "002", 1, &rates), 0);
  EXPECT_EQ(rates.standard, 500);
  EXPECT_EQ(rates.custom, 450);
  // One cent above the standard 500 is enough to be refused. An equal price passes, as the last
  // case of this test shows.
  resources.items[2001] = ChartImage({"002"}).weight_break(150, {501}).bytes();
  EXPECT_EQ(lookup(1000, "002"), ups::kStatusCustomAboveStandard);
  // A BOOK chart replaces the standard one: one pass, no custom charge.
  resources.items[2000] =
      ups_test::chart_table_bytes({ups_test::chart_entry(ups::kChartRate, 101, 2001, ups::kChartReplacesStandard)});
  ASSERT_EQ(lookup(1000, "002", 1, &rates), 0);
  EXPECT_EQ(rates.standard, 501);
  EXPECT_EQ(rates.custom, ups::kNoCustomCharge);
  // Chart resource 0 names the chart id itself.
  resources.items[2000] = ups_test::chart_table_bytes({ups_test::chart_entry(ups::kChartRate, 101, 0)});
  // The entry leads back to chart 101, so both passes read the same row and the custom charge
  // equals the standard one.
  ASSERT_EQ(lookup(1000, "002", 1, &rates), 0);
  EXPECT_EQ(rates.custom, 500);
}

// Below 500 pounds the charge is the lower of the real pounds at rate 1 and 500 pounds at rate 2.
// For service 2 the rates are cents a pound: 480 x 100 = 48000 against 500 x 90 = 45000. For
// service 1 they are cents a hundredweight, hence the division by 100. With a rate 2 of 0 there is
// no second price to compare.
TEST(HundredweightCharge, SecondRate) {
  struct Case {
    int32_t rate1, rate2;
    int16_t service;
    int32_t pounds;
    int64_t charge;
    int32_t charged_pounds;
  } cases[] = {
      {100, 90, 2, 480, 45000, 500},   // 500 pounds at rate 2 cost less
      {100, 99, 2, 480, 48000, 480},   // they do not
      {100, 90, 2, 600, 54000, 600},   // above 500 rate 2 alone
      {100, 0, 2, 480, 48000, 480},
      {4100, 3900, 1, 480, 19500, 500},  // 19680 at rate 1, 19500 for 500 pounds at rate 2
      {4100, 3900, 1, 120, 4920, 120},  // (4100 x 120 + 99) / 100
  };
  for (const Case& c : cases) {
    // The function reads the bundle's pounds from this variable and writes back the pounds charged
    // for, 500 when the cheaper price is the one for 500. The case itself is const, so it works on
    // a copy.
    int32_t pounds = c.pounds;
    EXPECT_EQ(ups::ups_cwt_charge(c.rate1, c.rate2, c.service, &pounds), c.charge) << c.rate1 << " " << c.pounds;
    EXPECT_EQ(pounds, c.charged_pounds);
  }
}

// The rating callback over packages of open lists: the reply's totals.
struct BundleRating : ::testing::Test {
  MemoryResources resources;
  ups_test::FakeNameAddress name_address;
  foundation::ShipperTable shippers;
  ups::UpsRatingContext context;
  // The bundles lead back to these items, and END writes through them. Holding each item by
  // pointer keeps its address unchanged while the vector grows.
  std::vector<std::unique_ptr<TransactionItem>> items;
  TrnBundleList bundles;
  TokenList* reply = nullptr;

  void SetUp() override {
    ASSERT_TRUE(foundation::tok_bind());
    reply = foundation::tok_init_instance();
    // 101 prices ground to businesses and 102 ground to residences. Up to 10 pounds chart 101 asks
    // 10.00 or 11.00 by zone, above that 30.00 or 31.00.
    resources.items[101] = ChartImage({"002", "003"}).weight_break(10, {1000, 1100}).weight_break(150, {3000, 3100}).bytes();
    resources.items[102] = ChartImage({"002", "003"}).weight_break(150, {1200, 1300}).bytes();
    set_shippers({ups_test::make_shipper(1)});
    // The context only points at the fixture's members, so a test may change charts or shippers
    // after this and the next call sees the change.
    context.resources = &resources;
    context.shippers = &shippers;
    context.name_address = &name_address;
  }
  void TearDown() override { foundation::tok_dispose_instance(reply); }
  void set_shippers(const std::vector<foundation::UpsShipperRecord>& records) { shippers = ups_test::table_of(records); }
  // Refers to record 0 inside the table, so changes take effect without storing anything back.
  // set_shippers() replaces the table, and a reference taken before it must not be used
  // afterwards.
  foundation::UpsShipperRecord& shipper() {
    return *reinterpret_cast<foundation::UpsShipperRecord*>(shippers.record(0));
  }
  // Stores the package in an item of its own size and groups it, as the open list does. The tests
  // set the shipper's options before calling this, since the grouping happens here and not in
  // rate().
  void add(const UpsPackageRecord& package) {
    auto item = std::make_unique<TransactionItem>(0, static_cast<uint16_t>(sizeof package));
    ups::ups_store_package(package, *item);
    ASSERT_EQ(ups::ups_bundle_package(*item, 0, bundles, &context), 0);
    items.push_back(std::move(item));
  }
  // Gives "(none)" for a token the reply lacks, so a test can tell a total that was left out from
  // one of 0.00.
  std::string total(int16_t id) {
    const char* text = nullptr;
    if (foundation::tok_get_string(reply, id, 0, &text) == 0 || text == nullptr) return "(none)";
    return text;
  }
  uint16_t rate(int16_t verb = kTrnVerbRate) { return ups::ups_rate_bundles(reply, verb, nullptr, bundles, &context); }
};

TEST_F(BundleRating, PlainPackageTotals) {
  UpsPackageRecord p = ups_test::make_package(1, 1, 5000, "003");
  p.declared_value = 250;
  add(p);
  ASSERT_EQ(rate(), 0);
  // Token 211 is the charge before discounts, 160 the discount and 206 what remains. Five pounds
  // to zone 003 take the second column of the 10-pound row, 11.00.
  EXPECT_EQ(total(211), "11.00");
  EXPECT_EQ(total(160), "0.00");
  EXPECT_EQ(total(206), "11.00");
  for (int16_t id : {278, 281, 42, 173, 176, 76, 75, 367, 275, 44}) EXPECT_EQ(total(id), "0.00") << id;
  // RATE writes nothing back.
  EXPECT_EQ(ups::ups_package_of(*items[0]).base_charge, 0);
}

TEST_F(BundleRating, ResidentialGroundUsesItsChart) {
  UpsPackageRecord p = ups_test::make_package(1, 1, 5000, "002");
  // This flag marks a residence, so chart 102 applies: 12.00 where chart 101 would give 10.00.
  p.consignee.flags = 1;
  add(p);
  ASSERT_EQ(rate(), 0);
  EXPECT_EQ(total(211), "12.00");
}

TEST_F(BundleRating, BookChartGivesNoDiscount) {
  shipper().chart_table = 2000;
  resources.items[2001] = ChartImage({"002", "003"}).weight_break(150, {800, 900}).bytes();
  // The replacing entry makes 8.00 the base price itself. With no second price to compare, there
  // is no difference to show as a discount.
  resources.items[2000] =
      ups_test::chart_table_bytes({ups_test::chart_entry(ups::kChartRate, 101, 2001, ups::kChartReplacesStandard)});
  add(ups_test::make_package(1, 1, 5000, "002"));
  ASSERT_EQ(rate(), 0);
  EXPECT_EQ(total(211), "8.00");
  EXPECT_EQ(total(160), "0.00");
  EXPECT_EQ(total(206), "8.00");
}

TEST_F(BundleRating, CustomChartDiscountsTheDifference) {
  shipper().chart_table = 2000;
  resources.items[2001] = ChartImage({"002", "003"}).weight_break(150, {800, 900}).bytes();
  // Same charts as in the BOOK test, but without the replacing flag. Both prices count now: base
  // 10.00, custom 8.00, and the 2.00 between them is the discount.
  resources.items[2000] = ups_test::chart_table_bytes({ups_test::chart_entry(ups::kChartRate, 101, 2001)});
  add(ups_test::make_package(1, 1, 5000, "002"));
  ASSERT_EQ(rate(), 0);
  EXPECT_EQ(total(211), "10.00");
  EXPECT_EQ(total(160), "2.00");
  EXPECT_EQ(total(206), "8.00");
}

TEST_F(BundleRating, CustomAboveStandardFailsAndLeavesTotalsOut) {
  shipper().chart_table = 2000;
  resources.items[2001] = ChartImage({"002", "003"}).weight_break(150, {1800, 1900}).bytes();
  resources.items[2000] = ups_test::chart_table_bytes({ups_test::chart_entry(ups::kChartRate, 101, 2001)});
  add(ups_test::make_package(1, 1, 5000, "002"));
  // The custom 18.00 is above the standard 10.00. The lookup's refusal becomes the status of the
  // whole call, and no total is written.
  EXPECT_EQ(rate(), 350);
  EXPECT_EQ(total(211), "(none)");
}

TEST_F(BundleRating, GroundSaverOfThreeHundredPercentTakesTheWholeBase) {
  resources.items[101] = ChartImage({"002"}).weight_break(150, {200000}).bytes();
  shipper().ground_saver = 1;
  // 30000 is 300 %, or 6000.00 of a 2000.00 base. The discount stops at the base, so the total
  // ends at 0.00 and does not turn negative. The product, 200000 x 30000, is also too large for 32
  // bits.
  shipper().ground_saver_discount = 30000;
  add(ups_test::make_package(1, 1, 5000, "002"));
  ASSERT_EQ(rate(), 0);
  EXPECT_EQ(total(211), "2000.00");
  EXPECT_EQ(total(160), "2000.00");
  EXPECT_EQ(total(206), "0.00");
}

TEST_F(BundleRating, DeclaredValueUnits) {
  resources.items[ups::kAdditionalChargesChartId] = {};  // no standard charges: use the shipper's
  shipper().chart_table = 2000;
  // The image is simply the rows one after another as they lie in memory.
  std::vector<uint8_t> charges;
  for (ups::ChargeRow row : {ups::ChargeRow{8, 35}, ups::ChargeRow{9, 1000}}) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&row);
    charges.insert(charges.end(), bytes, bytes + sizeof row);
  }
  resources.items[2002] = charges;
  resources.items[2000] = ups_test::chart_table_bytes(
      {ups_test::chart_entry(ups::kChartAdditionalCharges, ups::kAdditionalChargesChartId, 2002)});
  // The first 100 of declared value cost nothing, and each started hundred after that costs 0.35.
  // So 101 pays once, and 250 is 150 over, which is two started hundreds: 0.70.
  struct Case {
    int32_t declared;
    const char* charge;
  } cases[] = {{100, "0.00"}, {101, "0.35"}, {250, "0.70"}, {0, "0.00"}};
  for (const Case& c : cases) {
    // Each case needs an empty start. Otherwise the earlier packages would be rated again and
    // their totals would still be in the reply.
    items.clear();
    bundles.clear();
    foundation::tok_start_add(reply);
    UpsPackageRecord p = ups_test::make_package(1, 1, 5000, "002");
    p.declared_value = c.declared;
    add(p);
    ASSERT_EQ(rate(), 0);
    EXPECT_EQ(total(42), c.charge) << c.declared;
  }
}

TEST_F(BundleRating, HundredweightBundleIsRatedAsOne) {
  // Three 40-pound ground packages to one consignee; 120 pounds at 50.00 a hundredweight.
  shipper().options = 1;
  shipper().cwt_table = 2100;
  // The first number is the service and the last the minimum weight in pounds for hundredweight
  // rating. The row is stored below as six raw bytes.
  int16_t cwt_row[3] = {1, 1, 100};
  resources.items[2100].assign(reinterpret_cast<uint8_t*>(cwt_row), reinterpret_cast<uint8_t*>(cwt_row) + 6);
  // The first tier is the rate up to 499 pounds, the second the rate from 500. At 120 pounds the
  // second does not help: 500 pounds at 40.00 a hundredweight would be 200.00, far above 60.00.
  resources.items[105] = ChartImage({"002", "003"}).tier(1, 499, {5000, 5100}).tier(1, 0, {4000, 4100}).bytes();
  for (int i = 0; i < 3; ++i) {
    UpsPackageRecord p = ups_test::make_package(1, 1, 40000, "002");
    ups_test::set_text(p.consignee.address1, "1 Main Street");
    ups_test::set_text(p.consignee.city, "Chicago");
    add(p);
  }
  // Checked first because the price below depends on it: had the three packages not been grouped,
  // they would be rated alone for 90.00.
  ASSERT_EQ(bundles.size(), 1u);
  ASSERT_EQ(rate(), 0);
  EXPECT_EQ(total(211), "60.00");  // (5000 x 120 + 99) / 100; alone 3 x 30.00
  EXPECT_EQ(total(206), "60.00");
}

TEST_F(BundleRating, BandStoresSharesByWeight) {
  shipper().options = 1;
  shipper().cwt_table = 2100;
  int16_t cwt_row[3] = {1, 1, 100};
  resources.items[2100].assign(reinterpret_cast<uint8_t*>(cwt_row), reinterpret_cast<uint8_t*>(cwt_row) + 6);
  resources.items[105] = ChartImage({"002", "003"}).tier(1, 0, {5000, 5100}).bytes();
  for (int32_t weight : {40000, 40000, 41000}) {
    UpsPackageRecord p = ups_test::make_package(1, 1, weight, "002");
    ups_test::set_text(p.rcpid, "CUST1");
    add(p);
  }
  // BAND (verb 2) works on a close-out file; the members here are records of an open list, so
  // the same grouping is rated through the bundle rating itself.
  std::vector<UpsPackageRecord> records;
  // These are copies, so the rating below changes the records and leaves the items as they were.
  for (auto& item : items) records.push_back(ups::ups_package_of(*item));
  ASSERT_EQ(ups::ups_rate_cwt_bundle(context, shipper(), records, kTrnVerbBand), 0);
  int64_t base = 0;
  // The whole charge stands on the first record's base_charge, while stored_base holds each
  // package's share. For 121 pounds the charge is 60.50, and shares by weight come to 20.00, 20.00
  // and 20.50.
  for (const UpsPackageRecord& p : records) {
    EXPECT_EQ(p.cwt_member, 1);
    base += p.stored_base;
  }
  EXPECT_EQ(records[0].base_charge, (5000 * 121 + 99) / 100);
  EXPECT_EQ(records[1].base_charge, 0);
  EXPECT_EQ(base, records[0].base_charge) << "the shares add up to the charge";
  // package_n is a package's place in the bundle, counted from 1, and package_m the number of
  // packages.
  EXPECT_EQ(records[0].package_n, 1);
  EXPECT_EQ(records[2].package_m, 3);
}

TEST_F(BundleRating, MissingShipperStopsGrouping) {
  set_shippers({ups_test::make_shipper(1), ups_test::make_shipper(2)});
  UpsPackageRecord p = ups_test::make_package(7, 1, 5000, "002");
  // Built by hand because add() expects a status of 0. Neither shipper in the table is number 7,
  // so the package cannot be grouped and 148 comes back.
  auto item = std::make_unique<TransactionItem>(0, static_cast<uint16_t>(sizeof p));
  ups::ups_store_package(p, *item);
  EXPECT_EQ(ups::ups_bundle_package(*item, 0, bundles, &context), 148);
}

TEST_F(BundleRating, SeedChartsRateGround) {
  // The fixture's own charts are dropped first, so the price can come only from the seeded ones.
  resources.items.clear();
  ups_test::RecordingLog log;
  ASSERT_EQ(ups::seed_standard_charts(resources, UPS_SEED_DIR "/standard_rates.txt", log.writer()), 0);
  add(ups_test::make_package(1, 1, 5000, "005"));  // 5 lb to zone 005: 6.45 in the source
  ASSERT_EQ(rate(), 0);
  EXPECT_EQ(total(211), "6.45");
}

}  // namespace

namespace {

// Plays the shipping server for END: it answers a request with bundle id 77 in token 166 and
// reports success.
int answer_bundle_id(IpcConnection*, TokenList*, TokenList* reply) {
  foundation::tok_add_long(reply, 166, 0, 77);
  return 0;
}

TEST_F(BundleRating, EndTakesABundleIdAndWritesTheChargesBack) {
  TrnServerHooks hooks;
  hooks.exchange = answer_bundle_id;
  trn_set_server_hooks(hooks);
  add(ups_test::make_package(1, 1, 5000, "002"));
  const uint16_t status = rate(kTrnVerbEnd);
  // The hooks outlive the test, so they are reset before the first assertion. A failing ASSERT
  // returns at once and would otherwise leave this answer in place for later tests.
  trn_set_server_hooks(TrnServerHooks{});
  ASSERT_EQ(status, 0);
  EXPECT_EQ(total(304), "77");
  // Read from the item after the call, so this shows that END stored the id and the charges in the
  // open list, which RATE does not do.
  UpsPackageRecord stored = ups::ups_package_of(*items[0]);
  EXPECT_EQ(stored.bundle_id, 77);
  EXPECT_EQ(stored.base_charge, 1000);
  EXPECT_EQ(stored.total, 1000);
  EXPECT_EQ(items[0]->header().type, 0) << "the item header stays the manager's";
  EXPECT_EQ(items[0]->length(), sizeof(UpsPackageRecord));
}

// No exchange hook is set here, so END gets no bundle id. It fails before any total reaches the
// reply.
TEST_F(BundleRating, EndWithoutTheShippingServerFails) {
  add(ups_test::make_package(1, 1, 5000, "002"));
  EXPECT_NE(rate(kTrnVerbEnd), 0);
  EXPECT_EQ(total(211), "(none)");
}

TEST_F(BundleRating, WaybillShipmentIsRatedOnItsFirstPackage) {
  shipper().options = 2;  // worldwide waybills
  // The rows are chosen to tell the two ways of rating apart. Together the packages weigh 11.5
  // pounds and need the 30-pound row, 90.00. Alone each fits the 10-pound row, 50.00 apiece.
  resources.items[203] = ChartImage({"041"}).weight_break(10, {5000}).weight_break(30, {9000}).bytes();
  for (int32_t weight : {4000, 7500}) {
    UpsPackageRecord p = ups_test::make_package(1, 13, weight, "041");
    p.consignee.country_id = 746;
    ups_test::set_text(p.rcpid, "LONDON1");
    add(p);
  }
  ASSERT_EQ(bundles.size(), 1u);
  std::vector<UpsPackageRecord> records;
  for (auto& item : items) records.push_back(ups::ups_package_of(*item));
  ASSERT_EQ(ups::ups_rate_packages(context, shipper(), records, kTrnVerbBand), 0);
  EXPECT_EQ(records[0].billable_weight, 12000);  // 11.5 pounds rounded up
  EXPECT_EQ(records[0].base_charge, 9000);
  EXPECT_EQ(records[1].base_charge, 0);
  // Only the first record has a base_charge, but the stored shares still add up to it. By weight,
  // 4 of the 11.5 pounds carry about 31.30 and 7.5 pounds about 58.70.
  EXPECT_EQ(records[0].stored_base + records[1].stored_base, 9000);
  EXPECT_LT(records[0].stored_base, records[1].stored_base) << "shares follow the actual weights";
  // Without waybills every package is rated alone.
  shipper().options = 0;
  // The records are read again from the items, since the first rating left its charges and weights
  // in the old copies.
  records.clear();
  for (auto& item : items) records.push_back(ups::ups_package_of(*item));
  ASSERT_EQ(ups::ups_rate_packages(context, shipper(), records, kTrnVerbBand), 0);
  EXPECT_EQ(records[0].base_charge, 5000);
  EXPECT_EQ(records[1].base_charge, 5000);
}

}  // namespace

namespace {

// Adds the row exactly as it lies in memory, so Row must be a plain struct without pointers to its
// own data. Rows of different types may follow each other, and their order in the image is the
// order of the calls.
template <typename Row>
void append_row(std::vector<uint8_t>& image, const Row& row) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&row);
  image.insert(image.end(), bytes, bytes + sizeof row);
}

// The amount is cents for a fixed discount and hundredths of a percent otherwise, so 1000 means
// 10.00 or 10 %. of_base chooses whether a percentage is taken of the base alone or of base plus
// accessorial charges. A limit of -1 leaves that side of the weight range open.
ups::DiscountRowHead discount_head(int16_t type, int32_t amount, bool percent, bool of_base, int32_t low = -1,
                                   int32_t high = -1) {
  ups::DiscountRowHead head{};
  head.type = type;
  head.lowest_weight = low;
  head.highest_weight = high;
  head.percent = percent ? 1 : 0;
  head.of_base = of_base ? 1 : 0;
  head.amount = amount;
  return head;
}

struct DiscountTables : ::testing::Test {
  MemoryResources resources;
  ups_test::FakeNameAddress name_address;
  foundation::UpsShipperRecord shipper = ups_test::make_shipper(1);
  StandardAddressRecord consignee{};

  void SetUp() override {
    shipper.chart_table = 2000;
    consignee.country_id = 998;
    ups_test::set_text(consignee.city, "Chicago");
    ups_test::set_text(consignee.postal, "60601");
  }
  // Replaces both the chart and the shipper's whole table, so a second call leaves nothing of the
  // first. The service says which packages the chart is meant for.
  void use(const std::vector<uint8_t>& image, int16_t service = 1) {
    resources.items[2005] = image;
    resources.items[2000] = ups_test::chart_table_bytes(
        {ups_test::chart_entry(ups::kChartDiscounts, 0, 2005, 0, service, "DISC")});
  }
  // Asks for service 1 each time, so a chart stored for another service should give 0. The
  // accessorial amount is passed separately here, but the input wants it already added to the
  // base.
  int32_t discount(int32_t base, int32_t accessorial, const char* zone = "004", int32_t weight = 5000) {
    ups::DiscountInput input;
    input.service = 1;
    input.zone = zone;
    input.consignee = &consignee;
    input.weight = weight;
    input.base = base;
    input.base_and_accessorial = base + accessorial;
    return ups::rate_discount_amount(resources, shipper, input, &name_address, nullptr);
  }
};

TEST_F(DiscountTables, ZoneRowsFixedAndPercent) {
  std::vector<uint8_t> image;
  ups::ZoneDiscountRow fixed{discount_head(ups::kDiscountZone, 100, false, true), "002", "005"};
  ups::ZoneDiscountRow percent{discount_head(ups::kDiscountZone, 1000, true, true), "", ""};
  // The order of the rows counts, because each discount works on what the earlier ones left. With
  // the percentage first the result would be 1.00 + 1.00 and not 1.00 + 0.90.
  append_row(image, fixed);
  append_row(image, percent);
  use(image);
  // 1.00 off, then 10 % of the 9.00 left.
  EXPECT_EQ(discount(1000, 500), 100 + 90);
  // Zone 007 is outside the first row: 10 % of 10.00 only.
  EXPECT_EQ(discount(1000, 500, "007"), 100);
  // Zones compare as numbers: 10 is not within 002-005.
  EXPECT_EQ(discount(1000, 500, "10"), 100);
}

TEST_F(DiscountTables, PercentOfBaseAndAccessorialIsCappedAtTheBase) {
  std::vector<uint8_t> image;
  append_row(image, ups::ZoneDiscountRow{discount_head(ups::kDiscountZone, 5000, true, false), "", ""});
  // A fixed 90.00 is more than the base by itself, so this row would push the result above 10.00
  // if the first one had not used the base up.
  append_row(image, ups::ZoneDiscountRow{discount_head(ups::kDiscountZone, 9000, false, true), "", ""});
  use(image);
  // 50 % of 10.00 + 30.00 is 20.00, at most the 10.00 base; nothing is left for the second row.
  EXPECT_EQ(discount(1000, 3000), 1000);
}

TEST_F(DiscountTables, WeightRangesCitiesAndServices) {
  std::vector<uint8_t> image;
  append_row(image, ups::ZoneDiscountRow{discount_head(ups::kDiscountZone, 50, false, true, 0, 2000), "", ""});
  ups::CityDiscountRow city{discount_head(ups::kDiscountCity, 70, false, true), {}};
  // Written in capitals while the consignee has "Chicago", so the match must ignore case.
  ups_test::set_text(city.city, "CHICAGO");
  append_row(image, city);
  use(image);
  // Both limits of the range belong to it: exactly 2 pounds still gets the 0.50, and one
  // thousandth more loses it. The city row has no weight limits and applies to both weights.
  EXPECT_EQ(discount(1000, 0, "004", 2000), 50 + 70);
  EXPECT_EQ(discount(1000, 0, "004", 2001), 70);
  ups_test::set_text(consignee.city, "Boston");
  EXPECT_EQ(discount(1000, 0, "004", 5000), 0);
  use(image, 2);  // a chart for another service
  // The city is set back so that the service is the only reason left for getting no discount.
  ups_test::set_text(consignee.city, "Chicago");
  EXPECT_EQ(discount(1000, 0), 0);
}

TEST_F(DiscountTables, DamagedImageGivesNoDiscount) {
  // Three bytes are less than one row's head, so there is no row to apply.
  use({1, 0, 2});
  EXPECT_EQ(discount(1000, 0), 0);
  shipper.chart_table = 0;
  EXPECT_EQ(discount(1000, 0), 0);
}

}  // namespace

namespace {

// Air hundredweight: the packages priced at the average weight when that is cheaper.
TEST_F(BundleRating, AirHundredweightTakesTheAveragePricingWhenCheaper) {
  shipper().options = 1;
  shipper().cwt_table = 2100;
  // The same kind of row as for ground, now for service 2 with a minimum of 100 pounds.
  int16_t cwt_row[3] = {2, 1, 100};
  resources.items[2100].assign(reinterpret_cast<uint8_t*>(cwt_row), reinterpret_cast<uint8_t*>(cwt_row) + 6);
  // Prices of the packages alone: 15.00 up to 10 pounds, 30.00 up to 40 and 90.00 up to 100. The
  // 40-pound row is there for the average, since 120 pounds over three packages make 40 each.
  resources.items[121] = ChartImage({"102"}).weight_break(10, {1500}).weight_break(40, {3000}).weight_break(100, {9000}).bytes();
  resources.items[122] = ChartImage({"102"}).tier(1, 0, {90}).bytes();
  std::vector<UpsPackageRecord> records;
  for (int32_t weight : {10000, 10000, 100000}) {
    UpsPackageRecord p = ups_test::make_package(1, 2, weight, "102");
    ups_test::set_text(p.rcpid, "CUST1");
    records.push_back(p);
  }
  ASSERT_EQ(ups::ups_rate_cwt_bundle(context, shipper(), records, kTrnVerbRate), 0);
  // Alone 15.00 + 15.00 + 90.00; 120 pounds at 0.90 are 108.00; three at 40 pounds 90.00.
  EXPECT_EQ(records[0].base_charge, 9000);
  // The first record stands for the whole bundle. It carries all 120 pounds and the full charge,
  // and the other two are left with a base of 0.
  EXPECT_EQ(records[0].billable_weight, 120000);
  EXPECT_EQ(records[0].min_average, 0);
  EXPECT_EQ(records[1].base_charge + records[2].base_charge, 0);
  for (const UpsPackageRecord& p : records) EXPECT_EQ(p.cwt_member, 1);
}

TEST_F(BundleRating, HundredweightNeedsTheMinimumWeightAndARow) {
  shipper().options = 1;
  shipper().cwt_table = 2100;
  int16_t cwt_row[3] = {1, 1, 200};
  resources.items[2100].assign(reinterpret_cast<uint8_t*>(cwt_row), reinterpret_cast<uint8_t*>(cwt_row) + 6);
  // A rate this low would price the bundle at 1.20, so the 30.00 found below cannot come from
  // hundredweight rating.
  resources.items[105] = ChartImage({"002", "003"}).tier(1, 0, {100, 100}).bytes();
  std::vector<UpsPackageRecord> records(3, ups_test::make_package(1, 1, 40000, "002"));
  ASSERT_EQ(ups::ups_rate_cwt_bundle(context, shipper(), records, kTrnVerbRate), 0);
  EXPECT_EQ(records[0].cwt_member, 0) << "120 pounds are below the 200-pound minimum";
  // Below the minimum the call still succeeds and rates each package alone: 40 pounds to zone 002
  // cost 30.00.
  EXPECT_EQ(records[1].base_charge, 3000);
  // The table now has a row for service 2 only. For ground packages that is an error, 38, and not
  // a return to single rating as with too little weight.
  int16_t other_service[3] = {2, 1, 100};
  resources.items[2100].assign(reinterpret_cast<uint8_t*>(other_service), reinterpret_cast<uint8_t*>(other_service) + 6);
  EXPECT_EQ(ups::ups_rate_cwt_bundle(context, shipper(), records, kTrnVerbRate), 38);
}

}  // namespace
