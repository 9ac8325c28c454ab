// Widening old shipper records and control records while the resource file opens, and the
// repair of the hundredweight tables.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/tables/service_info.h"
#include "memory_resources.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_resource_upgrade.h"
#include "ups_shipper_repair.h"

namespace {

using ups_test::MemoryResources;

// Builds a stored table: a 10-byte header with the record count at 6 and the record size at 8,
// then the records end to end. The size is written as given and not compared with the records, so
// the caller must pass matching ones. Two records of 381 bytes give 10 + 762 = 772 bytes.
std::vector<uint8_t> table_bytes(uint16_t record_size, const std::vector<std::vector<uint8_t>>& records) {
  std::vector<uint8_t> bytes(10, 0);
  const uint16_t count = static_cast<uint16_t>(records.size());
  std::memcpy(bytes.data() + 6, &count, 2);
  std::memcpy(bytes.data() + 8, &record_size, 2);
  for (const auto& record : records) bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

// A record whose every byte tells its offset (mod 251, never 0), with the owned resource named.
std::vector<uint8_t> patterned(size_t size, int16_t control) {
  std::vector<uint8_t> record(size);
  // Since no pattern byte is zero, a zero found after an upgrade is fill and cannot be copied
  // data. Offset 250 holds 251 and offset 251 starts again at 1.
  for (size_t n = 0; n < size; ++n) record[n] = static_cast<uint8_t>(n % 251 + 1);
  // The resource id overwrites the pattern at 264 and 265, so size must be at least 266. A control
  // of 0 names no resource, and it puts two zero bytes into the pattern.
  std::memcpy(record.data() + 264, &control, 2);
  return record;
}

// Copies the value out because the offset need not be aligned for a 16-bit read. The caller keeps
// at + 2 within the vector.
uint16_t u16(const std::vector<uint8_t>& bytes, size_t at) {
  uint16_t value;
  std::memcpy(&value, bytes.data() + at, 2);
  return value;
}

// A 381-byte record is not simply extended. Bytes 0 to 378 stay where they are, the two bytes at
// 379 and 380 move to 385 and 386, and the gap before them and the rest up to 420 become zero.
TEST(ShipperRecordUpgrade, Records381AreWidenedWithTheChartTableMoved) {
  MemoryResources resources;
  const auto first = patterned(381, 0), second = patterned(381, 0);
  resources.items[ups::kUpsShipperResource] = table_bytes(381, {first, second});
  // With 2 as its first argument the call works on the stored resources and gets no range list;
  // with 1, as in the last of these tests, it fills the list and gets no resources.
  ups::ups_upgrade_resource(2, nullptr, &resources, nullptr);

  const std::vector<uint8_t>& stored = resources.items.at(ups::kUpsShipperResource);
  ASSERT_EQ(stored.size(), 10u + 2 * 420);
  EXPECT_EQ(u16(stored, 6), 2);
  EXPECT_EQ(u16(stored, 8), 420);
  for (int r = 0; r < 2; ++r) {
    // Record 1 starts at 10 + 420 = 430. Both inputs have the same pattern, so first serves as the
    // expected content for either.
    const uint8_t* record = stored.data() + 10 + r * 420;
    EXPECT_EQ(std::memcmp(record, first.data(), 379), 0) << r;
    for (size_t at = 379; at < 385; ++at) EXPECT_EQ(record[at], 0) << at;
    EXPECT_EQ(record[385], first[379]);
    EXPECT_EQ(record[386], first[380]);
    for (size_t at = 387; at < 420; ++at) EXPECT_EQ(record[at], 0) << at;
  }
}

TEST(ShipperRecordUpgrade, ShorterRecordsOtherThan381AreCopiedAndZeroFilled) {
  MemoryResources resources;
  const auto record = patterned(300, 0);
  resources.items[ups::kUpsShipperResource] = table_bytes(300, {record});
  ups::ups_upgrade_resource(2, nullptr, &resources, nullptr);
  const std::vector<uint8_t>& stored = resources.items.at(ups::kUpsShipperResource);
  ASSERT_EQ(stored.size(), 430u);
  EXPECT_EQ(std::memcmp(stored.data() + 10, record.data(), 300), 0);
  // The copied data ends at 10 + 300 = 310, and everything from there to the end of the widened
  // record has to be zero. Nothing moves at this size, unlike at 381.
  for (size_t at = 310; at < 430; ++at) EXPECT_EQ(stored[at], 0) << at;
}

TEST(ShipperRecordUpgrade, Records420AreLeftAsTheyAre) {
  MemoryResources resources;
  const std::vector<uint8_t> bytes = table_bytes(420, {patterned(420, 0)});
  resources.items[ups::kUpsShipperResource] = bytes;
  ups::ups_upgrade_resource(2, nullptr, &resources, nullptr);
  // Comparing the whole resource covers the header too, so neither the count nor the record size
  // may change.
  EXPECT_EQ(resources.items.at(ups::kUpsShipperResource), bytes);
}

TEST(ShipperRecordUpgrade, ShortControlRecordsGrowToFourteenZeroFilledBytes) {
  MemoryResources resources;
  // The records already have 420 bytes, so the control records must be checked even when no
  // shipper record needs widening. The three cover a short control record, one that is already 14
  // bytes long, and an id of 0 with nothing behind it.
  resources.items[ups::kUpsShipperResource] =
      table_bytes(420, {patterned(420, 2001), patterned(420, 2002), patterned(420, 0)});
  resources.items[2001] = {1, 2, 3, 4, 5, 6, 7, 8};
  resources.items[2002] = std::vector<uint8_t>(14, 9);
  ups::ups_upgrade_resource(2, nullptr, &resources, nullptr);
  EXPECT_EQ(resources.items.at(2001), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(resources.items.at(2002), std::vector<uint8_t>(14, 9));
}

TEST(ShipperRecordUpgrade, AnUpdateMayNotTouchTheSitesOwnTables) {
  std::vector<foundation::ResourceIdRange> ranges;
  ups::ups_upgrade_resource(1, &ranges, nullptr, nullptr);
  // Each pair is the first and last id of a range, so all three ranges hold a single id. The
  // vectors are compared element by element, which makes the order part of the expectation.
  EXPECT_EQ(ranges, (std::vector<foundation::ResourceIdRange>{{1000, 1000}, {2, 2}, {-2, -2}}));
}

// Service information entries of 58 bytes: id, hundredweight class at 54, minimum at 56.
foundation::ServiceInfo services(const std::vector<std::array<int16_t, 3>>& rows) {
  foundation::ServiceInfo info;
  info.version = 2;
  for (const auto& [id, cwt_class, minimum] : rows) {
    foundation::ServiceEntry entry{};
    entry.head.length = 58;
    entry.head.id = id;
    // This has to come before the copies below, because it creates the 58 bytes they write into.
    // The head is kept twice, as a structure and at the start of the raw bytes, and both must
    // agree.
    entry.bytes.assign(58, 0);
    std::memcpy(entry.bytes.data(), &entry.head, sizeof entry.head);
    std::memcpy(entry.bytes.data() + 54, &cwt_class, 2);
    std::memcpy(entry.bytes.data() + 56, &minimum, 2);
    info.entries.push_back(entry);
  }
  return info;
}

// Packs each row as three 16-bit values, 6 bytes in all, in the order id, class, minimum. No rows
// give an empty resource, which stands for an empty table.
std::vector<uint8_t> rows(const std::vector<std::array<int16_t, 3>>& values) {
  std::vector<uint8_t> bytes;
  for (const auto& row : values) {
    const auto* p = reinterpret_cast<const uint8_t*>(row.data());
    bytes.insert(bytes.end(), p, p + 6);
  }
  return bytes;
}

// A blank 420-byte record in which just the id of the hundredweight table, at offset 272, is
// filled in.
std::vector<uint8_t> shipper_with_cwt(int16_t cwt) {
  std::vector<uint8_t> record(420, 0);
  std::memcpy(record.data() + 272, &cwt, 2);
  return record;
}

TEST(ShipperRepair, HundredweightTablesFollowTheServiceInformation) {
  // Service 24 has class 0 and so may have no row, while 1, 2 and 4 each need one. The ids are
  // deliberately not in ascending order, so an expected result of 1, 2, 4 follows from this list
  // with 24 left out.
  const foundation::ServiceInfo info = services({{1, 1, 200}, {2, 2, 100}, {24, 0, 0}, {4, 3, 100}});
  struct Case {
    const char* what;
    std::vector<std::array<int16_t, 3>> before;
    std::vector<std::array<int16_t, 3>> after;
  };
  // Rows are matched by id and an existing row's values win: {2, 7, 150} stays although the entry
  // says class 2 and minimum 100. Order alone is no reason to write, so 4, 2, 1 stays as it is,
  // but once row 1 is missing the table is rebuilt in the order of the service entries.
  const Case cases[] = {
      {"kept rows keep their values, missing ones come from the entry",
       {{2, 7, 150}}, {{1, 1, 200}, {2, 7, 150}, {4, 3, 100}}},
      {"rows of services without a class go", {{1, 1, 200}, {24, 1, 10}, {2, 2, 100}, {4, 3, 100}},
       {{1, 1, 200}, {2, 2, 100}, {4, 3, 100}}},
      {"an empty table is filled", {}, {{1, 1, 200}, {2, 2, 100}, {4, 3, 100}}},
      {"a full table in another order is not rewritten", {{4, 3, 100}, {2, 2, 100}, {1, 1, 200}},
       {{4, 3, 100}, {2, 2, 100}, {1, 1, 200}}},
      {"a missing row reorders the rewritten table", {{4, 3, 100}, {2, 2, 100}},
       {{1, 1, 200}, {2, 2, 100}, {4, 3, 100}}},
  };
  for (const Case& c : cases) {
    MemoryResources resources;
    resources.items[ups::kUpsShipperResource] = table_bytes(420, {shipper_with_cwt(2005)});
    resources.items[2005] = rows(c.before);
    ASSERT_TRUE(ups::ups_update_shipper_tables(resources, info)) << c.what;
    EXPECT_EQ(resources.items.at(2005), rows(c.after)) << c.what;
  }
}

TEST(ShipperRepair, AMatchingTableIsNotWrittenAndOldResourcesGo) {
  const foundation::ServiceInfo info = services({{1, 1, 200}});
  MemoryResources resources;
  resources.items[ups::kUpsShipperResource] = table_bytes(420, {shipper_with_cwt(2005)});
  // Class 4 and minimum 999 differ from the entry's 1 and 200, yet the table counts as matching
  // because the ids agree.
  resources.items[2005] = rows({{1, 4, 999}});
  resources.items[5] = {1};
  resources.items[6] = {1};
  // Resources 5 and 6 must still disappear with this set, so removing them may not depend on a
  // successful write.
  resources.fail_writes = true;  // nothing may need writing
  EXPECT_TRUE(ups::ups_update_shipper_tables(resources, info));
  EXPECT_EQ(resources.items.at(2005), rows({{1, 4, 999}}));
  EXPECT_EQ(resources.items.count(5), 0u);
  EXPECT_EQ(resources.items.count(6), 0u);
}

TEST(ShipperRepair, AFailedWriteIsReported) {
  const foundation::ServiceInfo info = services({{1, 1, 200}});
  MemoryResources resources;
  resources.items[ups::kUpsShipperResource] = table_bytes(420, {shipper_with_cwt(2005)});
  // Resource 2005 is named by the shipper but does not exist, so the repair has to write a table,
  // and that write fails.
  resources.fail_writes = true;
  EXPECT_FALSE(ups::ups_update_shipper_tables(resources, info));
}

}  // namespace
