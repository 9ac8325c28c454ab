// Origins and their services, the service information, the switch table and date lists.
#include "foundation/tables/origin_table.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "foundation/ipc/address_stubs.h"
#include "foundation/tables/address_record.h"
#include "foundation/tables/date_list.h"
#include "foundation/tables/switch_table.h"
#include "memory_resources.h"
#include "token_list_fixture.h"

namespace foundation {
namespace {

// An address as the name and address library writes it into a token.
std::string address_token(int16_t country, const char* company) {
  // The zeroed record leaves the fields not set here empty, so country and company alone differ
  // between addresses.
  StandardAddressRecord record{};
  record.country_id = country;
  std::strcpy(record.company, company);
  TestList list;
  // The text is read back out of a scratch list, so callers can put the same encoded address into
  // requests of their own.
  na_token_add(list, 424, reinterpret_cast<const AddressRecord*>(&record));
  return list.text(424);
}

// The country and company of the occurrence of 424 ORIGINNA.
std::string address_of(TokenList* list, uint32_t occurrence) {
  StandardAddressRecord record{};
  if (na_token_get(list, 424, occurrence, reinterpret_cast<AddressRecord*>(&record)) == 0) return "none";
  return std::to_string(record.country_id) + "|" + record.company;
}

// Builds one service entry of 58 bytes, the length it states first: 4 for length and id, 11 and 31
// for the two texts, and 12 for the six closing numbers.
Bytes& service_entry(Bytes& out, int16_t id, const char* symbol, const char* name, int16_t country,
                     int16_t default_value, uint16_t flags, int16_t default_resource) {
  return out.i16(58).i16(id).text(symbol, 11).text(name, 31).i16(country).i16(default_value).i16(flags)
      .i16(default_resource).i16(0).i16(0);
}

// Builds one origin entry of 280 bytes plus 20 for each service. A services row gives the service
// id, its three commitment table ids, the chart id and one more number; 8 zero bytes complete its
// 20.
Bytes& origin_entry(Bytes& out, int16_t id, const char* name, int16_t country, uint16_t flags,
                    std::vector<std::vector<int16_t>> services) {
  out.i16(static_cast<int32_t>(280 + 20 * services.size())).i16(id).text(name, 31);
  // The address block is 233 bytes long: two zero bytes, the country, 29 bytes of company and 200
  // zeros. The company therefore starts at offset 4 of the block.
  out.u8(0).u8(0).i16(country).text("Origin Co", 29).zeros(233 - 33);
  out.i16(flags).zeros(8).i16(static_cast<int32_t>(services.size()));
  for (const auto& s : services) out.i16(s[0]).i16(s[1]).i16(s[2]).i16(s[3]).i16(s[4]).i16(s[5]).zeros(8);
  return out;
}

// A UPS shipper table of one shipper leaving from origin.
ShipperTable one_shipper(int16_t origin, int16_t in_use) {
  ShipperTable shippers;
  shippers.record_size = sizeof(UpsShipperRecord);
  shippers.origin_offset = static_cast<int>(kUpsShipperOriginOffset);
  // The buffer has to reach its full size before set_head() and the copy below write into it.
  shippers.records.assign(sizeof(UpsShipperRecord), 0);
  ShipperHead head{};
  head.id = 1;
  head.in_use = in_use;
  shippers.set_head(0, head);
  // The origin is copied as bytes to its offset, since the records are held as raw bytes and not
  // as typed structures.
  std::memcpy(shippers.records.data() + kUpsShipperOriginOffset, &origin, sizeof origin);
  return shippers;
}

// Holds two origins over three services, with the loaded tables and the resources behind them.
// Main Dock (id 1) offers services 1 and 2, Annex (id 4) service 2 alone, and no origin offers
// service 10, which belongs to country 124.
class Origins : public testing::Test {
 protected:
  Origins() {
    Bytes info;
    // The first number is what shp_check_service_info() judges, where 2 passes and 1 is out of
    // date; the second is the number of entries.
    info.i16(2).i16(3);
    service_entry(info, 1, "GND", "Ground", 998, 140, 1, 0);
    service_entry(info, 2, "NDA", "Next Day Air", 998, 40, 0, 150);
    service_entry(info, 10, "STD", "Standard to Canada", 124, 0, 0, 160);
    resources_.put(kServiceInfoResource, info.get());
    Bytes origins;
    origins.i16(0x5A5A).i16(2);
    origin_entry(origins, 1, "Main Dock", 998, 1, {{1, 3001, 3002, 3003, 0, 1}, {2, 3004, 3005, 3006, 150, 0}});
    origin_entry(origins, 4, "Annex", 998, 0, {{2, 3007, 3008, 3009, 150, 0}});
    resources_.put(kOriginResource, origins.get());
    // Creates the nine commitment tables that the origins refer to, so that the delete and carry
    // tests can see which of them vanish. The length 2 keeps the zero byte.
    for (int16_t id = 3001; id <= 3009; ++id) resources_.put(id, std::string("\x8c\x00", 2));
    // A constructor can't use ASSERT_TRUE, which returns from the function, so a failed load is
    // reported here and the test body still runs.
    EXPECT_TRUE(shp_load_service_info(resources_, &services_));
    EXPECT_TRUE(shp_load_origins(resources_, &origins_));
  }
  MemoryResources resources_;
  ServiceInfo services_;
  OriginTable origins_;
};

TEST_F(Origins, TheTableRoundTripsByteForByte) {
  // Copied before the save, which overwrites the resource.
  std::vector<uint8_t> before = *resources_.read(kOriginResource);
  ASSERT_EQ(origins_.origins.size(), 2u);
  EXPECT_EQ(origins_.origins[0].name(), "Main Dock");
  EXPECT_EQ(origins_.origins[0].country(), 998);
  EXPECT_EQ(origins_.origins[0].head.flags, kOriginUser);
  EXPECT_EQ(origins_.origins[0].services[1].chart, 150);
  EXPECT_EQ(origins_.origins[1].services[0].commitments[2], 3009);
  ASSERT_TRUE(shp_save_origins(resources_, origins_));
  EXPECT_EQ(*resources_.read(kOriginResource), before);
}

TEST_F(Origins, MalformedTablesAreRefused) {
  std::vector<uint8_t> bytes = *resources_.read(kOriginResource);
  // With cut at 0 a case overwrites one byte; otherwise it drops that many bytes from the end.
  struct Case {
    const char* what;
    size_t at;
    uint8_t value;
    size_t cut;
  } cases[] = {
      {"a length that is not 280 + 20n", 4, 0x30, 0},
      {"a negative service count", 4 + 278 + 1, 0x80, 0},
      {"an entry past the end", 0, 0, 20},
      {"a count beyond the entries", 2, 3, 0},
  };
  for (const Case& c : cases) {
    // Each case starts from the intact bytes, so just one defect is present at a time.
    std::vector<uint8_t> bad = bytes;
    if (c.cut != 0) bad.resize(bad.size() - c.cut);
    else bad[c.at] = c.value;
    resources_.put(kOriginResource, bad);
    OriginTable table;
    EXPECT_FALSE(shp_load_origins(resources_, &table)) << c.what;
  }
}

TEST_F(Origins, FindingOriginsAndServices) {
  Origin* origin = nullptr;
  OriginService* service = nullptr;
  EXPECT_EQ(shp_find_origin(&origins_, 4, &origin), 0);
  EXPECT_EQ(origin->name(), "Annex");
  EXPECT_EQ(shp_find_origin(&origins_, 2, &origin), 147);
  // A null table gives the same answer as an id that isn't there.
  EXPECT_EQ(shp_find_origin(nullptr, 1, &origin), 147);
  // Looked up again so that the service checks don't depend on what the failed lookups left in the
  // pointer.
  ASSERT_EQ(shp_find_origin(&origins_, 4, &origin), 0);
  EXPECT_EQ(shp_find_origin_service(origin, 2, &service), 0);
  EXPECT_EQ(service->commitments[0], 3007);
  // Service 1 exists in the service information, but Annex doesn't offer it: the search covers the
  // origin's own services.
  EXPECT_EQ(shp_find_origin_service(origin, 1, &service), 38);
}

TEST_F(Origins, EnumListsEveryOrigin) {
  TestList reply;
  EXPECT_EQ(shp_enum_origins(&origins_, reply), 0);
  EXPECT_EQ(reply.text(196), "2");
  EXPECT_EQ(reply.texts(118), (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(reply.texts(119), (std::vector<std::string>{"Main Dock", "Annex"}));
  // Main Dock has the flag kOriginUser and Annex has flags 0.
  EXPECT_EQ(reply.texts(301), (std::vector<std::string>{"True", "False"}));
  EXPECT_EQ(address_of(reply, 0), "998|Origin Co");
  EXPECT_EQ(address_of(reply, 1), "998|Origin Co");
}

TEST_F(Origins, AddTakesTheServicesOfItsCountryWithNewCommitmentTables) {
  TestList request;
  // The spaces around the name are trimmed before it is stored, as the check of the saved name
  // shows.
  request.add(119, "  New Yard ").add(424, address_token(998, "Yard Inc").c_str());
  ASSERT_EQ(shp_add_origin(&origins_, resources_, services_, request), 0);
  OriginTable saved;
  ASSERT_TRUE(shp_load_origins(resources_, &saved)) << "the table was saved";
  ASSERT_EQ(saved.origins.size(), 3u);
  const Origin& added = saved.origins[2];
  // Ids 1 and 4 are taken, so the gap at 2 is filled, not the next number after the highest.
  EXPECT_EQ(added.head.id, 2) << "the first unused id from 1";
  EXPECT_EQ(added.name(), "New Yard");
  EXPECT_STREQ(reinterpret_cast<const char*>(added.head.address + 4), "Yard Inc");
  ASSERT_EQ(added.services.size(), 2u) << "service 10 is of another country";
  EXPECT_EQ(added.services[0].service, 1);
  EXPECT_EQ(added.services[0].chart, 0) << "an own chart comes with the zone charts";
  EXPECT_EQ(added.services[1].chart, 150) << "the service's chart while flag bit 0 is clear";
  // All three tables of each service must exist as resources, even those with nothing in them.
  for (const OriginService& service : added.services) {
    for (int16_t table : service.commitments) EXPECT_TRUE(resources_.exists(table)) << table;
  }
  EXPECT_EQ(*resources_.read(added.services[0].commitments[0]), (std::vector<uint8_t>{140, 0}))
      << "the first table holds the service's default";
  EXPECT_EQ(*resources_.read(added.services[1].commitments[0]), (std::vector<uint8_t>{40, 0}));
  // The third table is present but empty; the default value goes into the first.
  EXPECT_TRUE(resources_.read(added.services[1].commitments[2])->empty());
}

TEST_F(Origins, AddRefusals) {
  const std::string here = address_token(998, "X"), abroad = address_token(124, "X");
  struct Case {
    const char* name;
    const std::string* address;
    int16_t status;
  } cases[] = {
      {nullptr, &here, 3}, {"Yard", nullptr, 3}, {"   ", &here, 343}, {"main dock", &here, 344}, {"Yard", &abroad, 227},
  };
  for (const Case& c : cases) {
    TestList request;
    if (c.name != nullptr) request.add(119, c.name);
    if (c.address != nullptr) request.add(424, c.address->c_str());
    EXPECT_EQ(shp_add_origin(&origins_, resources_, services_, request), c.status) << c.name;
  }
  EXPECT_EQ(origins_.origins.size(), 2u);
  resources_.fail_writes = true;
  TestList request;
  request.add(119, "Yard").add(424, here.c_str());
  // Counted before the failing call, so that a resource added by it would show up in the
  // comparison.
  size_t before = resources_.all().size();
  EXPECT_EQ(shp_add_origin(&origins_, resources_, services_, request), 999);
  EXPECT_EQ(origins_.origins.size(), 2u);
  EXPECT_EQ(resources_.all().size(), before) << "nothing left behind";
}

TEST_F(Origins, DeleteRefusesAnOriginInUseAndDropsItsTables) {
  // The single shipper leaves from Annex, which blocks that origin's deletion while the shipper's
  // in_use is 1.
  ShipperTable shippers = one_shipper(4, 1);

  TestList annex, main_dock, missing, none;
  annex.add(58, 4);
  main_dock.add(58, 1);
  missing.add(58, 9);
  EXPECT_EQ(shp_delete_origin(&origins_, resources_, &shippers, annex), 345);
  EXPECT_EQ(shp_delete_origin(&origins_, resources_, &shippers, none), 3);
  EXPECT_EQ(shp_delete_origin(&origins_, resources_, &shippers, missing), 147);
  EXPECT_EQ(shp_delete_origin(&origins_, resources_, &shippers, main_dock), 0);
  EXPECT_EQ(origins_.origins.size(), 1u);
  // The six tables of Main Dock's two services go with it, while 3007, which belongs to Annex,
  // stays.
  for (int16_t id = 3001; id <= 3006; ++id) EXPECT_FALSE(resources_.exists(id)) << id;
  EXPECT_TRUE(resources_.exists(3007));
  OriginTable saved;
  ASSERT_TRUE(shp_load_origins(resources_, &saved));
  EXPECT_EQ(saved.origins.size(), 1u);

  // The shipper still names origin 4, so its in_use flag alone makes the difference between 345
  // and success.
  shippers = one_shipper(4, 0);
  EXPECT_EQ(shp_delete_origin(&origins_, resources_, &shippers, annex), 0) << "a shipper not in use";
}

TEST_F(Origins, OriginsCarryIntoNewServiceInformation) {
  // The new information drops services 1 and 10, keeps 2 with chart 151 in place of 150, and adds
  // 3, so one carry covers a removed, a kept and a new service.
  Bytes info;
  info.i16(2).i16(2);
  service_entry(info, 2, "NDA", "Next Day Air", 998, 40, 0, 151);   // still offered, a new chart
  service_entry(info, 3, "NDS", "Next Day Air Saver", 998, 60, 0, 152);  // new
  ServiceInfo updated;
  resources_.put(kServiceInfoResource, info.get());
  ASSERT_TRUE(shp_load_service_info(resources_, &updated));
  ASSERT_EQ(shp_carry_origins(&origins_, updated, resources_), 0);
  OriginTable saved;
  ASSERT_TRUE(shp_load_origins(resources_, &saved));
  const Origin& main_dock = saved.origins[0];
  ASSERT_EQ(main_dock.services.size(), 2u);
  EXPECT_EQ(main_dock.services[0].service, 2);
  EXPECT_EQ(main_dock.services[0].commitments[0], 3004) << "its tables stay";
  // The chart follows the new information although the commitment tables of the service are kept.
  EXPECT_EQ(main_dock.services[0].chart, 151);
  EXPECT_EQ(main_dock.services[1].service, 3);
  // The new service gets tables of its own, and the first holds its default 60 in two bytes.
  EXPECT_EQ(*resources_.read(main_dock.services[1].commitments[0]), (std::vector<uint8_t>{60, 0}));
  // These ids must stay unused as well: the tables made for service 3 may not take them over.
  for (int16_t id : {int16_t(3001), int16_t(3002), int16_t(3003)}) {
    EXPECT_FALSE(resources_.exists(id)) << "service 1 is gone with its tables";
  }
  // Annex had service 2 alone and gains service 3, so the carry reaches the other origins too.
  EXPECT_EQ(saved.origins[1].services.size(), 2u);
}

TEST_F(Origins, ServiceInformation) {
  char message[80] = "";
  EXPECT_EQ(shp_check_service_info(&services_, message, sizeof message), 1);
  std::string name;
  EXPECT_EQ(shp_service_name(&services_, 2, &name), 0);
  EXPECT_EQ(name, "Next Day Air");
  EXPECT_EQ(shp_service_name(&services_, 3, &name), 38);
  EXPECT_EQ(shp_service_known(&services_, 10), 0);
  // Null service information answers like an unknown service.
  EXPECT_EQ(shp_service_known(nullptr, 10), 38);

  Bytes old;
  old.i16(1).i16(0);
  resources_.put(kServiceInfoResource, old.get());
  ServiceInfo outdated;
  // Outdated information still loads; just the separate check turns it down and fills in the
  // message.
  ASSERT_TRUE(shp_load_service_info(resources_, &outdated));
  EXPECT_EQ(shp_check_service_info(&outdated, message, sizeof message), 0);
  EXPECT_STREQ(message, "Service information in resource is out of date.");

  Bytes cut;
  // The entry claims 200 bytes, but 54 follow the header.
  cut.i16(2).i16(1).i16(200).i16(1).zeros(50);
  resources_.put(kServiceInfoResource, cut.get());
  EXPECT_FALSE(shp_load_service_info(resources_, &outdated)) << "an entry longer than the resource";
}

TEST_F(Origins, EnumServicesOfAnOriginOrAll) {
  TestList all, of_annex, reply, reply2;
  all.add(8, "");
  of_annex.add(58, 4);
  EXPECT_EQ(shp_enum_services(all, reply, &services_, &origins_, nullptr, nullptr), 0);
  // Service 10 is listed although no origin offers it, as the request with 8 asks for the whole
  // service information.
  EXPECT_EQ(reply.texts(118), (std::vector<std::string>{"1", "2", "10"}));
  int calls = 0;
  // The callback runs for a service that is listed, here once for Annex's single service, and not
  // for those passed over.
  EXPECT_EQ(shp_enum_services(of_annex, reply2, &services_, &origins_, nullptr,
                              [&](TokenList*, const ServiceEntry&) { ++calls; }),
            0);
  EXPECT_EQ(reply2.items(), "118=2;52=NDA;119=Next Day Air;330=998;");
  EXPECT_EQ(calls, 1);

  ShipperTable shippers = one_shipper(1, 0);
  TestList by_shipper, reply3, reply4;
  // The request is empty, so the origin comes from the shipper table: origin 1 with services 1 and
  // 2. That the shipper isn't in use doesn't matter here.
  EXPECT_EQ(shp_enum_services(by_shipper, reply3, &services_, &origins_, &shippers, nullptr), 0);
  EXPECT_EQ(reply3.texts(118), (std::vector<std::string>{"1", "2"})) << "the shipper's origin";
  // Without service information the call fails with 58, even when a full listing is asked for.
  EXPECT_EQ(shp_enum_services(all, reply4, nullptr, &origins_, nullptr, nullptr), 58);

  // A carrier without origins lists every service, with or without 8 LIST.
  TestList reply5;
  EXPECT_EQ(shp_enum_services(by_shipper, reply5, &services_, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(reply5.texts(118), (std::vector<std::string>{"1", "2", "10"}));

  // Freed information is no longer loaded.
  ServiceInfo freed = services_;
  shp_free_service_info(&freed);
  TestList reply6;
  EXPECT_EQ(shp_enum_services(all, reply6, &freed, &origins_, nullptr, nullptr), 58);
  EXPECT_EQ(reply6.items(), "");
}

// A switch table row: id, name, flags.
Bytes& switch_row(Bytes& out, int16_t id, const char* name, uint8_t flags) {
  // A row takes 61 bytes: 2 for the id, 31 for the name, 10 zeros, the flags byte at offset 43 and
  // 17 more zeros.
  return out.i16(id).text(name, 31).zeros(10).u8(flags).zeros(17);
}

TEST(SwitchTable, ListedRowsAreShownAndSwitched) {
  MemoryResources resources;
  Bytes bytes;
  // Bit 0 of the flags makes a row listed and bit 1 is its state: 1 is listed and off, 3 listed
  // and on, and 2 is on but hidden, so the listing below leaves out row 6.
  switch_row(bytes, 5, "Reference", 1);
  switch_row(bytes, 6, "Hidden", 2);
  switch_row(bytes, 7, "Invoice", 3);
  // An id of 0 ends the table; it isn't counted among the rows.
  bytes.i16(0);
  resources.put(kSwitchResource, bytes.get());
  SwitchTable table;
  ASSERT_TRUE(swt_load(resources, &table));
  EXPECT_EQ(table.rows, 3u);
  TestList reply;
  EXPECT_EQ(swt_enum(&table, reply), 0);
  EXPECT_EQ(reply.items(), "118=5;119=Reference;217=False;118=7;119=Invoice;217=True;");

  TestList bad;
  // The valid change for row 5 comes first on purpose of the check below: the whole request must
  // be refused before any row is switched.
  bad.add(118, 5).add(217, "True").add(118, 6).add(217, "True");
  EXPECT_EQ(swt_set_states(&table, resources, bad), 3) << "row 6 is not listed";
  // Loading the resource through put() isn't counted, so 0 means that the refused request wrote
  // nothing.
  EXPECT_EQ(resources.writes, 0);
  EXPECT_EQ(table.row(0).flags, 1) << "nothing changed";

  TestList good;
  good.add(118, 5).add(217, "True").add(118, 7).add(217, "False");
  EXPECT_EQ(swt_set_states(&table, resources, good), 0);
  SwitchTable saved;
  ASSERT_TRUE(swt_load(resources, &saved));
  // Switching changes bit 1 and keeps bit 0: row 5 goes from 1 to 3 and row 7 from 3 to 1, so both
  // stay listed.
  EXPECT_EQ(saved.row(0).flags, 3);
  EXPECT_EQ(saved.row(2).flags, 1);
  EXPECT_EQ(saved.bytes.size(), bytes.get().size()) << "the end mark stays";
  EXPECT_EQ(swt_enum(nullptr, reply), 3);
}

TEST(SwitchTable, StatesCarryIntoANewTable) {
  MemoryResources old_file, new_file;
  Bytes old_bytes, new_bytes;
  switch_row(old_bytes, 5, "Reference", 3);
  switch_row(old_bytes, 7, "Invoice", 1);
  old_bytes.i16(0);
  // The shared rows come in the opposite order to the old table and with opposite states, so a
  // carry by position, or none at all, would give wrong flags.
  switch_row(new_bytes, 7, "Invoice", 3);
  switch_row(new_bytes, 5, "Reference", 1);
  switch_row(new_bytes, 9, "New", 3);
  new_bytes.i16(0);
  old_file.put(kSwitchResource, old_bytes.get());
  new_file.put(kSwitchResource, new_bytes.get());
  SwitchTable old_table, new_table;
  ASSERT_TRUE(swt_load(old_file, &old_table));
  ASSERT_TRUE(swt_load(new_file, &new_table));
  // Rows are matched by id. The old table is just read, and the result is saved to new_file, the
  // store the new table came from.
  EXPECT_TRUE(swt_carry_states(old_table, &new_table, new_file));
  SwitchTable saved;
  ASSERT_TRUE(swt_load(new_file, &saved));
  EXPECT_EQ(saved.row(0).flags, 1);
  EXPECT_EQ(saved.row(1).flags, 3);
  EXPECT_EQ(saved.row(2).flags, 3) << "a row the old table lacks keeps its state";
}

TEST(DateList, StoredDatesAreListedAndFound) {
  MemoryResources resources;
  TestList request;
  // Each date is followed by its name. The second name is longer than the list keeps, and the
  // listing below shows it cut to 25 characters.
  request.add(7, 0x2A1B0000).add(119, "New Year's Day").add(7, 0x2A2C0000).add(119, "A name longer than twenty-five");
  EXPECT_EQ(hol_store(resources, 11, request), 0);
  EXPECT_EQ(resources.read(11)->size(), 100u);
  EXPECT_EQ(hol_is_listed(resources, 11, 0x2A1B0000), 1);
  EXPECT_EQ(hol_is_listed(resources, 11, 0x2A1B0001), 0) << "an exact 32-bit match";
  TestList reply;
  EXPECT_EQ(hol_enum(resources, 11, reply), 0);
  // Dates are listed as decimal numbers: 0x2A1B0000 is 706412544.
  EXPECT_EQ(reply.items(), "7=706412544;119=New Year's Day;7=707526656;119=A name longer than twenty;");
  TestList empty;
  // Storing replaces the list as a whole, so a request without dates empties it and the earlier
  // date is no longer found.
  EXPECT_EQ(hol_store(resources, 11, empty), 0);
  EXPECT_EQ(hol_is_listed(resources, 11, 0x2A1B0000), 0);
}

}  // namespace
}  // namespace foundation
