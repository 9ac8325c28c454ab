// The shipper table: its resource, finding a shipper, the listing, and LOCK and UNLOCK against a
// stand-in shipping server.
#include "foundation/tables/shipper_table.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "memory_resources.h"
#include "token_list_fixture.h"

namespace foundation {
namespace {

// Builds shipper records by hand, lays them out as the bytes of a table resource and loads them
// through the fixture, so that each test starts from a table the real loader produced. The
// finding, listing and locking calls then run on that table and answer with codes, 0 being
// success. The locking test also swaps in Hub as the server exchange, and Hub's static fields
// carry the chosen answer in and the request text out.
constexpr int16_t kTableId = 1000;

// The record starts zeroed because table_bytes copies it raw: fields not set here must still have
// known bytes. The strings are copied without a length check, so names have to fit their fields.
UpsShipperRecord ups_shipper(int16_t id, const char* name, const char* symbol, int16_t in_use, int16_t origin) {
  UpsShipperRecord record{};
  record.head.id = id;
  record.head.in_use = in_use;
  record.head.configured = 1;
  record.head.country = 998;
  std::strcpy(record.head.company, name);
  std::strcpy(record.head.symbol, symbol);
  record.head.owned_resource = static_cast<int16_t>(2000 + id);
  record.origin = origin;
  std::strcpy(record.account, "12 3456789");
  return record;
}

// Layout: six leading bytes, the record count, the record size, then the records. size only
// changes the header field; each record is still appended at its full struct size.
std::vector<uint8_t> table_bytes(std::initializer_list<UpsShipperRecord> records, uint16_t size = 420) {
  Bytes bytes;
  bytes.u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).i16(static_cast<int32_t>(records.size())).i16(size);
  for (const UpsShipperRecord& record : records) {
    const auto* raw = reinterpret_cast<const uint8_t*>(&record);
    bytes.append(std::vector<uint8_t>(raw, raw + sizeof record));
  }
  return bytes.get();
}

class Shippers : public testing::Test {
 protected:
  void load(std::initializer_list<UpsShipperRecord> records) {
    resources_.put(kTableId, table_bytes(records));
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(shp_load_table(resources_, kTableId, &table_));
    table_.origin_offset = static_cast<int>(kUpsShipperOriginOffset);
  }
  MemoryResources resources_;
  ShipperTable table_;
};

TEST_F(Shippers, TheResourceRoundTripsAndBadCountsAreRefused) {
  load({ups_shipper(1, "Acme", "ACME", 1, 3), ups_shipper(7, "Bolt", "BOLT", 0, 4)});
  EXPECT_EQ(table_.count(), 2u);
  EXPECT_EQ(table_.record_size, 420);
  EXPECT_EQ(table_.origin_of(1), 4);
  std::vector<uint8_t> before = *resources_.read(kTableId);
  ASSERT_TRUE(shp_save_table(resources_, table_));
  EXPECT_EQ(*resources_.read(kTableId), before) << "the six leading bytes are kept";

  ShipperTable refused;
  std::vector<uint8_t> short_records = table_bytes({ups_shipper(1, "A", "A", 1, 1)});
  // The header still announces one 420-byte record, but fewer than 300 bytes remain for it.
  short_records.resize(300);
  resources_.put(2, short_records);
  resources_.put(3, table_bytes({}, 100));
  resources_.put(4, std::vector<uint8_t>(9, 0));
  // Id 5 was never put, so it covers the absent resource.
  for (int16_t id : {int16_t(2), int16_t(3), int16_t(4), int16_t(5)}) {
    EXPECT_FALSE(shp_load_table(resources_, id, &refused)) << id;
  }
}

TEST_F(Shippers, FindingAShipper) {
  load({ups_shipper(1, "Acme", "ACME", 1, 3), ups_shipper(7, "Bolt", "BOLT", 0, 4)});
  // 99 is no valid place in a two-record table, so reading 0 afterwards shows that the call set
  // it.
  size_t index = 99;
  TestList acme, bolt, none, stranger;
  acme.add(220, 1);
  bolt.add(220, 7);
  stranger.add(220, 5);
  EXPECT_EQ(shp_find_shipper(acme, 0, 1, &table_, &index, 1), 0);
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(shp_find_shipper(bolt, 0, 0, &table_, &index, 0), 0);
  EXPECT_EQ(index, 1u);
  // The same request passed shp_find_shipper just above; shp_get_shipper also insists on the
  // in-use flag.
  EXPECT_EQ(shp_get_shipper(bolt, 0, 0, &table_, &index), 183) << "not being used";
  EXPECT_EQ(shp_find_shipper(none, 0, 0, &table_, &index, 0), 148) << "no SHIPPER with two shippers";
  EXPECT_EQ(shp_find_shipper(stranger, 0, 0, &table_, &index, 0), 148);
  EXPECT_EQ(shp_find_shipper(nullptr, 7, 0, &table_, &index, 0), 0) << "no request: the id given";
  EXPECT_EQ(shp_find_shipper(acme, 0, 0, nullptr, &index, 0), 185);

  UpsShipperRecord unconfigured = ups_shipper(1, "Acme", "ACME", 1, 3);
  unconfigured.head.configured = 0;
  ShipperTable other;
  resources_.put(9, table_bytes({unconfigured, ups_shipper(2, "B", "B", 1, 1)}));
  ASSERT_TRUE(shp_load_table(resources_, 9, &other));
  // The third argument decides here: 1 demands a configured shipper, 0 accepts this one.
  EXPECT_EQ(shp_find_shipper(acme, 0, 1, &other, &index, 1), 128);
  EXPECT_EQ(shp_find_shipper(acme, 0, 0, &other, &index, 1), 0);
}

TEST_F(Shippers, WithExactlyOneShipperARequestWithoutShipperFindsIt) {
  load({ups_shipper(12, "Acme", "ACME", 1, 3)});
  TestList none, other;
  // No record has id 99. With two shippers such an id gives 148; with one it is passed over.
  other.add(220, 99);
  size_t index = 5;
  EXPECT_EQ(shp_get_shipper(none, 0, 1, &table_, &index), 0);
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(shp_get_shipper(other, 0, 1, &table_, &index), 0) << "the one shipper is taken";
}

TEST_F(Shippers, EnumListsEveryShipperWithTheCallback) {
  load({ups_shipper(1, "Acme", "ACME", 1, 3), ups_shipper(7, "   ", "BOLT", 0, 4)});
  TestList reply;
  int calls = 0;
  EXPECT_EQ(shp_enum_shippers(reply, &table_, [&](TokenList* list, const uint8_t* record) {
              ++calls;
              foundation::tok_add_string(list, 30, reinterpret_cast<const UpsShipperRecord*>(record)->account);
            }),
            0);
  // The callback's token 30 closes each shipper's group, and a name of blanks only is listed as
  // "Shipper Undefined".
  EXPECT_EQ(reply.items(),
            "118=1;52=ACME;119=Acme;267=True;30=12 3456789;"
            "118=7;52=BOLT;119=Shipper Undefined;267=False;30=12 3456789;");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(shp_enum_shippers(reply, nullptr, nullptr), 185);

  int released = 0;
  res_free_table_rows(&table_, [&](const uint8_t*) { ++released; });
  EXPECT_EQ(released, 2);
  EXPECT_EQ(table_.count(), 0u);
}

// The stand-in shipping server: records what it was sent and answers the code it is given.
struct Hub {
  // Static, since the exchange is a plain function without an object; values therefore outlast a
  // test and must be put back.
  static inline std::string sent;
  static inline int16_t answer = 0;
  static inline bool reachable = true;
  static int exchange(IpcConnection*, TokenList* request, TokenList* reply) {
    // Non-zero means the exchange itself failed; the server's own verdict travels in token 152
    // instead.
    if (!reachable) return 1;
    const char* text = "";
    sent.clear();
    // Id 0 matches any token, so i steps through the whole request in order.
    for (uint32_t i = 0;; ++i) {
      int16_t id = foundation::tok_get_string(request, 0, i, &text);
      if (id == 0) break;
      // Token 230 is reduced to whether it has text, keeping the expected string independent of
      // its value.
      sent += std::to_string(id) + "=" + (id == 230 ? std::string(text[0] != '\0' ? "host" : "") : text) + ";";
    }
    foundation::tok_add_short(reply, 152, 0, answer);
    return 0;
  }
};

TEST_F(Shippers, LockSetsTheInUseFlagOnlyWhenTheServerAgrees) {
  load({ups_shipper(1, "Acme", "ACME", 0, 3), ups_shipper(7, "Bolt", "BOLT", 0, 4)});
  shp_set_server_exchange(Hub::exchange);
  TestList request;
  request.add(220, 7);
  Hub::answer = 187;
  EXPECT_EQ(shp_lock(request, resources_, &table_, nullptr, 2), 187) << "the server's code";
  EXPECT_EQ(table_.head(1).in_use, 0) << "a refused LOCK leaves the flag clear";
  EXPECT_EQ(resources_.writes, 0);
  // 267 leads a LOCK and 268 an UNLOCK; 296 carries the call's last argument, 2.
  EXPECT_EQ(Hub::sent, "267=;220=7;296=2;230=host;");

  Hub::answer = 0;
  EXPECT_EQ(shp_lock(request, resources_, &table_, nullptr, 2), 0);
  EXPECT_EQ(table_.head(1).in_use, 1);
  // Loaded afresh, because table_ alone would show only the change in memory.
  ShipperTable saved;
  ASSERT_TRUE(shp_load_table(resources_, kTableId, &saved));
  EXPECT_EQ(saved.head(1).in_use, 1) << "the table was saved";

  EXPECT_EQ(shp_unlock(request, resources_, &table_, nullptr, 2), 0);
  EXPECT_EQ(Hub::sent.substr(0, 4), "268=");
  EXPECT_EQ(table_.head(1).in_use, 0);

  Hub::reachable = false;
  EXPECT_EQ(shp_lock(request, resources_, &table_, nullptr, 2), 184);
  // Reachable again, so that the 184 below comes from the missing exchange alone.
  Hub::reachable = true;
  shp_set_server_exchange(nullptr);
  EXPECT_EQ(shp_lock(request, resources_, &table_, nullptr, 2), 184) << "no shipping server";
}

}  // namespace
}  // namespace foundation
