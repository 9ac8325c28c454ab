// The seed data reads back through the tables' own readers as one consistent set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "foundation/tables/charge_table.h"
#include "foundation/tables/date_list.h"
#include "foundation/tables/origin_table.h"
#include "foundation/tables/service_info.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tables/switch_table.h"
#include "memory_resources.h"
#include "ups/data/seed_server_data.h"
#include "ups/charts/ups_chart_image.h"
#include "ups/data/ups_shipper_requests.h"

namespace {

using ups_test::MemoryResources;

// Seeds a new in-memory resource set for each test, so the tests can read it in any order without
// affecting one another.
class SeedServerData : public ::testing::Test {
 protected:
  void SetUp() override {
    // Takes the place of the progress output; the messages are dropped because just the return
    // value matters here.
    auto quiet = [](const char*, uint8_t) {};
    // A fatal failure in SetUp keeps the test body from running, so the tests may take a complete
    // seed for granted.
    ASSERT_EQ(ups::seed_server_tables(resources_, {{1, "ACME"}, {7, "GLOBEX"}}, UPS_SEED_DIR "/standard_rates.txt",
                                      quiet),
              0);
  }
  MemoryResources resources_;
};

TEST_F(SeedServerData, ServiceInformationIsVersionTwoWithFiftyEightByteEntries) {
  foundation::ServiceInfo info;
  ASSERT_TRUE(foundation::shp_load_service_info(resources_, &info));
  char message[128];
  EXPECT_EQ(foundation::shp_check_service_info(&info, message, sizeof message), 1);
  ASSERT_FALSE(info.entries.empty());
  for (const foundation::ServiceEntry& entry : info.entries) EXPECT_EQ(entry.bytes.size(), 58u) << entry.head.id;
  // Checked as fatal because the next line dereferences the result.
  ASSERT_NE(info.find(1), nullptr);
  EXPECT_EQ(info.find(1)->name(), "Ground");
}

TEST_F(SeedServerData, ShippersAreTheServersWithTheirOwnResources) {
  foundation::ShipperTable table;
  ASSERT_TRUE(foundation::shp_load_table(resources_, ups::kUpsShipperResource, &table));
  // Has to hold before the loop copies records into UpsShipperRecord, whose fields would otherwise
  // be read from the wrong offsets.
  ASSERT_EQ(table.record_size, 420);
  ASSERT_EQ(table.count(), 2u);
  std::vector<int16_t> owned;
  const std::pair<int16_t, const char*> expected[] = {{1, "ACME"}, {7, "GLOBEX"}};
  for (size_t n = 0; n < 2; ++n) {
    foundation::UpsShipperRecord record;
    // The table holds plain bytes, so the record is copied into a structure before its fields are
    // used; this avoids any demand on alignment.
    std::memcpy(&record, table.record(n), sizeof record);
    EXPECT_EQ(record.head.id, expected[n].first);
    EXPECT_STREQ(record.head.company, expected[n].second);
    EXPECT_EQ(record.head.in_use, 0);
    EXPECT_EQ(record.old_discount_table, 0);
    EXPECT_EQ(record.origin, ups::kSeedOrigin);
    EXPECT_EQ(std::strlen(record.account), 10u);
    EXPECT_EQ(record.account[2], ' ');
    // Checked first because at() throws when the id is missing; this way the failure names the
    // condition instead.
    ASSERT_TRUE(resources_.exists(record.head.owned_resource));
    EXPECT_EQ(resources_.items.at(record.head.owned_resource).size(), 14u);
    ASSERT_TRUE(resources_.exists(record.cwt_table));
    // Each hundredweight row takes 6 bytes, so a remainder would mean a torn row. An empty table
    // would pass as well.
    EXPECT_EQ(resources_.items.at(record.cwt_table).size() % 6, 0u);
    EXPECT_GE(record.head.owned_resource, ups::kUpsFirstShipperResource);
    owned.push_back(record.head.owned_resource);
    owned.push_back(record.cwt_table);
  }
  // Sorting puts equal ids next to each other, so a single adjacent_find over the four collected
  // ids catches any sharing, between the two shippers or within one.
  std::sort(owned.begin(), owned.end());
  EXPECT_EQ(std::adjacent_find(owned.begin(), owned.end()), owned.end()) << "resources shared between shippers";
}

TEST_F(SeedServerData, TheOriginOffersEveryServiceWithItsCommitmentTables) {
  foundation::OriginTable origins;
  foundation::ServiceInfo info;
  ASSERT_TRUE(foundation::shp_load_origins(resources_, &origins));
  ASSERT_TRUE(foundation::shp_load_service_info(resources_, &info));
  ASSERT_EQ(origins.origins.size(), 1u);
  const foundation::Origin& origin = origins.origins.front();
  EXPECT_EQ(origin.head.id, ups::kSeedOrigin);
  EXPECT_EQ(origin.country(), 998);
  // Equal counts here and the lookup of each service below check the origin's list against the
  // service information from both sides.
  ASSERT_EQ(origin.services.size(), info.entries.size());
  for (const foundation::OriginService& service : origin.services) {
    ASSERT_NE(info.find(service.service), nullptr);
    // The three commitment tables have different layouts: the first is a single 2-byte value, the
    // others have rows of 26 and 10 bytes. A table that is missing altogether makes at() throw,
    // which also fails the test.
    EXPECT_EQ(resources_.items.at(service.commitments[0]).size(), 2u);
    EXPECT_EQ(resources_.items.at(service.commitments[1]).size() % 26, 0u);
    EXPECT_EQ(resources_.items.at(service.commitments[2]).size() % 10, 0u);
    // The origin repeats a property of the service: its own-chart flag has to be set exactly when
    // the lowest flag bit of the service entry is set.
    EXPECT_EQ(service.flags & foundation::kServiceOwnChart, info.find(service.service)->head.flags & 1);
  }
}

TEST_F(SeedServerData, SwitchesHolidaysChargesAndDestinations) {
  foundation::SwitchTable switches;
  ASSERT_TRUE(foundation::swt_load(resources_, &switches));
  EXPECT_EQ(switches.rows, 3u);

  foundation::DateRec christmas{2026, 12, 25, 0, 0, 0, 0};
  EXPECT_EQ(foundation::hol_is_listed(resources_, ups::kUpsHolidayResource, foundation::date_to_long(christmas)), 1);

  // Starts at 0, so the expected 500 can only come from the lookup.
  int32_t amount = 0;
  const std::vector<uint8_t>& charges = resources_.items.at(ups::kAdditionalChargesChartId);
  foundation::chg_lookup_any_service(resources_, charges, ups::kChargeCod, 1, 1, &amount);
  EXPECT_EQ(amount, 500);

  const std::vector<uint8_t>& destinations = resources_.items.at(ups::kDestinationTable);
  // Fatal because the loop steps by whole rows; with a partial row at the end the 4-byte copy
  // could run past the table.
  ASSERT_EQ(destinations.size() % ups::kDestinationRowSize, 0u);
  int32_t previous = 0;
  for (size_t at = 0; at < destinations.size(); at += ups::kDestinationRowSize) {
    int32_t zip;
    std::memcpy(&zip, destinations.data() + at, 4);
    // The ZIPs must rise strictly, which rules out duplicates as well as disorder: 60601 followed
    // by 60601 would fail. Starting from 0 also demands that the first ZIP is positive.
    EXPECT_GT(zip, previous);
    previous = zip;
  }
  EXPECT_EQ(resources_.items.at(ups::kCityTable).size() % ups::kCityRowSize, 0u);
}

TEST(SeedServerDataFailure, AFailedStoreIsReported) {
  MemoryResources resources;
  // Each store now fails, and the seeding has to pass that on as a nonzero result instead of
  // leaving a partial set that looks complete.
  resources.fail_writes = true;
  EXPECT_NE(ups::seed_server_tables(resources, {{1, "ACME"}}, UPS_SEED_DIR "/standard_rates.txt",
                                    [](const char*, uint8_t) {}),
            0);
}

}  // namespace
