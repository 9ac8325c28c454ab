// The shipper table in memory: the checks of a row, capacity, use and deletion, the upgrade of an
// older table, and the bytes of both resources.
#include "shiphub/tables/shipper_store.h"

#include <gtest/gtest.h>

#include <cstring>

#include "byte_fields.h"
#include "memory_resources.h"
#include "shipper_validation.h"

namespace shiphub {
namespace {

// Copying at most N - 1 characters into a cleared field leaves a zero at the end, however long the
// text is.
template <size_t N>
void set(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::strncpy(field, text, N - 1);
}

// The defaults make an address that passes the checks, so a test can replace one argument and know
// that the resulting code comes from that field.
StandardAddressRecord chicago(const char* company = "ACME", const char* contact = "Joe", const char* phone = "3125550100") {
  StandardAddressRecord address = {};
  address.country_id = 998;
  set(address.company, company);
  set(address.contact, contact);
  set(address.address1, "100 Main St");
  set(address.city, "Chicago");
  set(address.state, "IL");
  set(address.postal, "60601");
  set(address.phone, phone);
  return address;
}

ShipperChange change(StandardAddressRecord address, std::string abbreviation) {
  return ShipperChange{address, std::move(abbreviation)};
}

// Every test gets a fresh store over fresh in-memory resources. resources_ is declared before
// store_ and so is destroyed after it, which keeps it alive for as long as the store may point to
// it.
class ShipperStoreTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves this helper but not the test that called it. ASSERT also requires the
  // void return type.
  void load() {
    std::string message;
    ASSERT_TRUE(store_.load(resources_, &message)) << message;
  }
  // Expects 0 even for a row with faults: the store accepts such a row and records the fault in
  // its status, which status_of then reads.
  int16_t add(const ShipperChange& wanted) {
    int16_t id = 0;
    EXPECT_EQ(store_.add(wanted, &id), 0);
    return id;
  }
  int16_t status_of(int16_t id) { return store_.list(id).at(0).row.status; }

  MemoryResources resources_;
  ShipperStore store_;
};

// The cases share one store, and their order matters: "ACME" from the first case must be present
// for "acme" to be a duplicate. The empty address has a blank company as well, yet gives 227 and
// not 241, because the address check runs before the blank checks.
TEST_F(ShipperStoreTest, ChecksEachRowWithItsCode) {
  load();
  struct Case {
    const char* what;
    ShipperChange change;
    int16_t status;
  };
  const Case cases[] = {
      {"a complete shipper", change(chicago(), "ACME"), 0},
      {"a blank company", change(chicago(" "), "B1"), 241},
      {"a blank contact", change(chicago("Globex", ""), "B2"), 242},
      {"a blank phone", change(chicago("Globex", "Ann", ""), "B3"), 131},
      {"an abbreviation not starting with a letter", change(chicago(), "1ACME"), 192},
      {"an abbreviation with a blank", change(chicago(), "AC ME"), 192},
      {"no abbreviation", change(chicago(), ""), 192},
      {"an abbreviation another row has", change(chicago(), "acme"), 193},
      {"an address the services refuse", change(StandardAddressRecord{}, "C1"), 227},
  };
  for (const Case& c : cases) EXPECT_EQ(status_of(add(c.change)), c.status) << c.what;
}

TEST_F(ShipperStoreTest, RefusesAbbreviationsLongerThanTwentyAndRowsPastCapacity) {
  // The header reads version 2, capacity 1, no rows, last id 0, which leaves room for a single
  // shipper.
  resources_.put(kShipperResource, Bytes().i16(2).i16(1).i16(0).i16(0).get());
  load();
  int16_t id = 0;
  // A refused abbreviation must not use up the one free place: the 21-letter add fails with 192,
  // the 20-letter one then fits, and the next finds the table full.
  EXPECT_EQ(store_.add(change(chicago(), std::string(21, 'A')), &id), 192);
  EXPECT_EQ(store_.add(change(chicago(), std::string(20, 'A')), &id), 0);
  EXPECT_EQ(store_.add(change(chicago(), "OTHER"), &id), kStatusTableFull);
  EXPECT_EQ(store_.modify(id, ShipperChange{std::nullopt, std::string(21, 'B')}), 192);
  // An unknown id is reported even when the change itself is empty.
  EXPECT_EQ(store_.modify(99, ShipperChange{}), kStatusUnknownShipper);
}

// Follows one use from lock to unlock: while it exists the shipper cannot be removed, and after
// the unlock the removal succeeds.
TEST_F(ShipperStoreTest, AShipperInUseStaysUntilUnlocked) {
  load();
  const int16_t id = add(change(chicago(), "ACME"));
  const ShipperUse use{id, "STATION1", 2};
  EXPECT_EQ(store_.lock(use), 0);
  EXPECT_EQ(store_.lock(ShipperUse{id, "station1", 2}), 0);  // the same use again
  EXPECT_TRUE(store_.list(id).at(0).in_use);
  EXPECT_EQ(store_.remove(id), kStatusShipperUsed);
  EXPECT_EQ(store_.lock(ShipperUse{77, "STATION1", 2}), kStatusUnknownShipper);

  const std::vector<uint8_t> usage = *resources_.read(kUsageResource);
  // One row's size shows that the repeated lock in other letter case added nothing, and that the
  // lock for unknown shipper 77 stored nothing.
  ASSERT_EQ(usage.size(), kUsageRowSize);
  EXPECT_EQ(field_text(usage.data() + 2, 16), "STATION1");
  // The machine name fills bytes 2 to 17, so byte 18 is the zero between it and the program at 19.
  EXPECT_EQ(usage[18], 0);
  EXPECT_EQ(get16(usage.data() + 19), 2);

  EXPECT_EQ(store_.unlock(use), 0);
  EXPECT_FALSE(store_.list(id).at(0).in_use);
  EXPECT_EQ(store_.remove(id), 0);
  EXPECT_TRUE(store_.list(std::nullopt).empty());
}

// Reads the saved bytes by fixed offsets instead of through the store, so a change of layout shows
// up here even if reading and writing still agree with each other.
TEST_F(ShipperStoreTest, ChangesAreSavedInTheTableBytes) {
  load();
  const int16_t id = add(change(chicago(), "ACME"));
  const std::vector<uint8_t> table = *resources_.read(kShipperResource);
  ASSERT_EQ(table.size(), kShipperHeaderSize + sizeof(ShipperRow));
  EXPECT_EQ(get16(table.data()), 2);                    // version
  EXPECT_EQ(get16(table.data() + 2), kDefaultShipperCapacity);
  EXPECT_EQ(get16(table.data() + 4), 1);                // count
  EXPECT_EQ(get16(table.data() + 6), id);               // last id
  // The address starts 4 bytes into the row, which puts its country at 6, its company at 8 and the
  // abbreviation at 237.
  const uint8_t* row = table.data() + kShipperHeaderSize;
  EXPECT_EQ(get16(row), id);
  EXPECT_EQ(get16(row + 4 + 2), 998);                   // the address's country
  EXPECT_EQ(field_text(row + 4 + 4, 29), "ACME");       // its company
  EXPECT_EQ(field_text(row + 4 + 233, 21), "ACME");     // the abbreviation

  // With writes failing, the change must be reported and also undone in memory, so the listing
  // still shows "ACME".
  resources_.fail_writes = true;
  EXPECT_EQ(store_.modify(id, ShipperChange{std::nullopt, std::string("NEW")}), kStatusWriteFailure);
  EXPECT_EQ(row_abbreviation(store_.list(id).at(0).row), "ACME");
}

// An older table: version 1 and 206-byte rows.
std::string old_table() {
  Bytes bytes;
  // Header: version 1, capacity 40, two rows, last id 9.
  bytes.i16(1).i16(40).i16(2).i16(9);
  // Id, status and the residential byte take 5 bytes, four texts of 31 take 124, and 21 + 3 + 11 +
  // 21 + 21 take 77, together 206.
  bytes.i16(4).i16(0).u8(1).text("Old Company", 31).text("Old Contact", 31).text("1 Elm St", 31).text("Suite 2", 31)
      .text("Atlanta", 21).text("GA", 3).text("30301", 11).text("4045550100", 21).text("OLD", 21);
  bytes.i16(9).i16(0).u8(0).text("Second", 31).text("Sam", 31).text("2 Oak St", 31).text("", 31).text("Denver", 21)
      .text("CO", 3).text("80201", 11).text("3035550100", 21).text("SECOND", 21);
  // The table is built from a range because its bytes include zeros, where a C string would end.
  return std::string(bytes.get().begin(), bytes.get().end());
}

TEST_F(ShipperStoreTest, UpgradesAnOlderTableToTheInternationalForm) {
  const std::string old = old_table();
  ASSERT_EQ(old.size(), kShipperHeaderSize + 2 * kOldShipperRowSize);
  resources_.put(kShipperResource, old);
  load();
  // Nothing was changed since load, so the new form found here was written by load itself.
  // Capacity and last id must carry over from the old header.
  const std::vector<uint8_t> table = *resources_.read(kShipperResource);
  ASSERT_EQ(table.size(), kShipperHeaderSize + 2 * sizeof(ShipperRow));
  EXPECT_EQ(get16(table.data()), 2);
  EXPECT_EQ(get16(table.data() + 2), 40);
  EXPECT_EQ(get16(table.data() + 6), 9);

  std::vector<ShipperListing> rows = store_.list(std::nullopt);
  ASSERT_EQ(rows.size(), 2u);
  const StandardAddressRecord first = row_address(rows[0].row);
  EXPECT_EQ(rows[0].row.id, 4);
  // The old rows hold no country; the upgrade supplies 998.
  EXPECT_EQ(first.country_id, 998);
  EXPECT_EQ(first.flags & kAddressResidential, 1);
  EXPECT_STREQ(first.company, "Old Company");
  EXPECT_STREQ(first.address2, "Suite 2");
  EXPECT_STREQ(first.city, "Atlanta");
  EXPECT_STREQ(first.state, "GA");
  EXPECT_STREQ(first.postal, "30301");
  // The exact form of the phone is left open; the upgrade just may not lose it.
  EXPECT_NE(std::string(first.phone), "");
  EXPECT_EQ(row_abbreviation(rows[0].row), "OLD");
  EXPECT_EQ(rows[0].row.status, 0);
  EXPECT_EQ(row_abbreviation(rows[1].row), "SECOND");
}

TEST_F(ShipperStoreTest, RefusesADamagedTable) {
  // The header promises three rows and no row bytes follow. The store is called directly because
  // the fixture's load() demands success.
  resources_.put(kShipperResource, Bytes().i16(2).i16(10).i16(3).i16(3).get());
  std::string message;
  EXPECT_FALSE(store_.load(resources_, &message));
  EXPECT_FALSE(message.empty());
}

}  // namespace
}  // namespace shiphub
