/*
 * Builds each seed table as a byte vector in memory, then writes the finished tables to the
 * resource file in one loop. Whatever another table names by id, such as commitment tables,
 * control records and hundredweight tables, is stored first through SeedResourceIds, and the ids
 * it returns go into the origin and shipper rows. A single service list feeds the service
 * information, the hundredweight rows, the origin and the charges, which keeps them consistent
 * with each other. The two functions at the end need a shipper table that is already stored: they
 * load it, alter it and save it back.
 */
#include "ups/data/seed_server_data.h"

#include <cstring>
#include <optional>

#include "foundation/tables/address_record.h"
#include "foundation/tables/origin_table.h"
#include "foundation/tables/seed_tables.h"
#include "foundation/tables/service_info.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tables/switch_table.h"
#include "ups/data/old_discount_row.h"
#include "ups/charts/seed_charts.h"
#include "ups/charts/ups_chart_image.h"
#include "ups/data/ups_shipper_requests.h"

namespace ups {
namespace {

using foundation::seed_append;
using foundation::seed_put16;
using foundation::seed_text;
using foundation::SeedResourceIds;

constexpr int16_t kStoreFailed = 999;
// Service entries, the origin's address and the shipper heads all carry this one country id, so a
// change here moves them together.
constexpr int16_t kDomestic = 998;

#pragma pack(push, 1)
// These structs are copied into the resources byte for byte, so their packing and field order are
// the stored format. Without pack(1), CommitmentZipRow would grow from 10 bytes to 12 and
// DestinationRow from 6 to 8; the asserts below stop the build if a size shifts.
struct SeedServiceEntry {
  foundation::ServiceInfoHead head;
  int16_t cwt_class;
  int16_t cwt_minimum;  // pounds
};
struct CommitmentCityRow {
  char city[21];
  char state[3];
  int16_t code;
};
struct CommitmentZipRow {
  int32_t first, last;  // ZIP x 10000
  int16_t code;
};
struct DestinationRow {
  int32_t zip;
  uint16_t flags;  // bits 0-1 class, bit 2 ask the city table
};
struct CityRow {
  int32_t zip;
  char city[21];
  int16_t cwt_class;
};
#pragma pack(pop)
static_assert(sizeof(SeedServiceEntry) == 58);
static_assert(sizeof(CommitmentCityRow) == 26);
static_assert(sizeof(CommitmentZipRow) == 10);
static_assert(sizeof(DestinationRow) == kDestinationRowSize);
static_assert(sizeof(CityRow) == kCityRowSize);

struct SeedService {
  int16_t id;
  const char* symbol;
  const char* name;
  int16_t cwt_class;
  int16_t cwt_minimum;
  bool own_chart;  // each origin takes its zone chart from the zone folder
};
// A row added here reaches every table built from the list, as counts and lengths are computed
// from its size. A cwt_class of 0 keeps a service out of the hundredweight tables, as with 1DM and
// 2AM.
constexpr SeedService kServices[] = {
    {1, "GND", "Ground", 1, 200, true},
    {2, "NDA", "Next Day Air", 2, 100, false},
    {3, "NDS", "Next Day Air Saver", 3, 100, false},
    {4, "2DA", "2nd Day Air", 4, 100, false},
    {8, "3DA", "3 Day Select", 5, 200, false},
    {24, "1DM", "Next Day Air Early A.M.", 0, 0, false},
    {25, "2AM", "2nd Day Air A.M.", 0, 0, false},
};

// The layout is a version word, a count word and one 58-byte entry per service, so seven services
// give 4 + 7 x 58 = 410 bytes.
std::vector<uint8_t> service_information() {
  std::vector<uint8_t> bytes;
  seed_put16(bytes, foundation::kServiceInfoVersion);
  seed_put16(bytes, static_cast<int16_t>(std::size(kServices)));
  for (const SeedService& service : kServices) {
    SeedServiceEntry entry{};
    // Each entry carries its own length, the head and the two hundredweight words together, so
    // this must stay the size of the whole entry and not of the head alone.
    entry.head.length = sizeof entry;
    entry.head.id = service.id;
    seed_text(entry.head.symbol, service.symbol);
    seed_text(entry.head.name, service.name);
    entry.head.country = kDomestic;
    entry.head.flags = service.own_chart ? foundation::kServiceOwnChart : 0;
    entry.cwt_class = service.cwt_class;
    entry.cwt_minimum = service.cwt_minimum;
    seed_append(bytes, entry);
  }
  return bytes;
}

// Each service with a hundredweight class gives three words: id, class and minimum pounds. Ground
// becomes 1, 1, 200, and the five services with a class make 30 bytes in all.
std::vector<uint8_t> cwt_rows() {
  std::vector<uint8_t> bytes;
  for (const SeedService& service : kServices) {
    if (service.cwt_class == 0) continue;
    seed_put16(bytes, service.id);
    seed_put16(bytes, service.cwt_class);
    seed_put16(bytes, service.cwt_minimum);
  }
  return bytes;
}

// Stores three commitment tables for each service while it builds the origin, so seven services
// use 21 resource ids. Returns nullopt as soon as one cannot be stored; the tables stored before
// that are not removed here.
std::optional<std::vector<uint8_t>> origin_table(SeedResourceIds& ids) {
  StandardAddressRecord address{};
  address.country_id = kDomestic;
  seed_text(address.company, "Seed Shipping Dock");
  seed_text(address.address1, "100 Peachtree St");
  seed_text(address.city, "Atlanta");
  seed_text(address.state, "GA");
  seed_text(address.postal, "30301");
  address.zip_number = 303010000;

  foundation::OriginHead head{};
  head.length = static_cast<int16_t>(sizeof head + std::size(kServices) * sizeof(foundation::OriginService));
  // The origin's length covers its head and all the service rows appended after it, so it has to
  // be worked out from the same list as service_count and the loop below.
  head.id = kSeedOrigin;
  seed_text(head.name, "Atlanta");
  std::memcpy(head.address, &address, sizeof head.address);
  head.service_count = static_cast<int16_t>(std::size(kServices));

  std::vector<uint8_t> bytes;
  seed_put16(bytes, 0);
  seed_put16(bytes, 1);
  seed_append(bytes, head);
  for (const SeedService& service : kServices) {
    foundation::OriginService row{};
    row.service = service.id;
    std::vector<uint8_t> by_default, by_city, by_zip;
    seed_put16(by_default, 0);
    CommitmentCityRow city{};
    seed_text(city.city, "ATLANTA");
    seed_text(city.state, "GA");
    seed_append(by_city, city);
    // Bounds are ZIP x 10000 and inclusive: 30000 gives 300000000, and 319999999 takes in all of
    // 31999. The origin's own 30301, held as 303010000, falls inside.
    seed_append(by_zip, CommitmentZipRow{300000000, 319999999, 0});
    const std::vector<uint8_t>* tables[] = {&by_default, &by_city, &by_zip};
    // The position in this array is the table's kind and also its slot in row.commitments, so the
    // order default, city, ZIP must not change.
    for (int kind = 0; kind < 3; ++kind) {
      std::optional<int16_t> id = ids.take(*tables[kind]);
      if (!id) return std::nullopt;
      row.commitments[kind] = *id;
    }
    row.flags = service.own_chart ? foundation::kServiceOwnChart : 0;
    seed_append(bytes, row);
  }
  return bytes;
}

// Each shipper gets its own control record and hundredweight table even though the contents are
// identical. ups_delete_shipper removes the hundredweight table along with its shipper, so a
// shared one would vanish for the others too.
std::optional<std::vector<uint8_t>> shipper_table(SeedResourceIds& ids, const std::vector<SeedShipper>& shippers) {
  // The header is ten bytes: six zero bytes, the shipper count and the record size. The record
  // size tells the 420-byte layout from the older 381-byte one.
  std::vector<uint8_t> bytes(6, 0);
  seed_put16(bytes, static_cast<int16_t>(shippers.size()));
  seed_put16(bytes, static_cast<int16_t>(sizeof(foundation::UpsShipperRecord)));
  for (const SeedShipper& shipper : shippers) {
    foundation::UpsShipperRecord record{};
    foundation::seed_shipper_head(record.head, shipper.id, shipper.name, kDomestic);
    const std::vector<uint8_t> control(sizeof(foundation::UpsControlRecord), 0);
    std::optional<int16_t> control_id = ids.take(control);
    std::optional<int16_t> cwt_id = ids.take(cwt_rows());
    if (!control_id || !cwt_id) return std::nullopt;
    record.head.owned_resource = *control_id;
    record.cwt_table = *cwt_id;
    record.origin = kSeedOrigin;
    seed_text(record.account, "12 3456789");
    seed_text(record.cwt_account, "12 3456789");
    seed_append(bytes, record);
  }
  return bytes;
}

FieldRow field_row(int16_t id, const char* name, uint16_t offset, uint16_t length) {
  return foundation::seed_field_row(id, name, offset, length, kKeyTypeUnsignedBinary);
}

// Offsets are taken from RecordHeader, so the keys follow that struct if it changes. A zeroed row
// closes the list after the three real ones.
std::vector<uint8_t> switch_table() {
  std::vector<uint8_t> bytes;
  seed_append(bytes, field_row(256, "MSN", offsetof(RecordHeader, msn), 4));
  seed_append(bytes, field_row(80, "Ship Date", offsetof(RecordHeader, ship_date), 4));
  seed_append(bytes, field_row(220, "Shipper", offsetof(RecordHeader, shipper_id), 2));
  seed_append(bytes, FieldRow{});
  return bytes;
}

// Holidays are entered as full dates with the year, not as yearly rules, so a day has to be listed
// again for each year it applies to.
std::vector<uint8_t> holidays() {
  constexpr foundation::SeedHoliday kDays[] = {{2026, 12, 25, "Christmas Day"}, {2027, 1, 1, "New Year's Day"},
                                               {2027, 5, 31, "Memorial Day"}, {2027, 7, 5, "Independence Day"}};
  return foundation::seed_holidays(kDays);
}

// ZIPs here are plain numbers, not multiplied by 10000 as in the commitment rows. Flags 1 and 2
// give the class directly, while 4 sets only bit 2: for 90210 the class comes from the city table.
std::vector<uint8_t> destinations() {
  std::vector<uint8_t> bytes;
  for (DestinationRow row : {DestinationRow{10001, 0}, DestinationRow{30301, 0}, DestinationRow{60601, 1},
                             DestinationRow{90210, 4}, DestinationRow{99501, 2}}) {
    seed_append(bytes, row);
  }
  return bytes;
}

// Holds the row that destination 90210 refers to; without it that destination's flag would point
// to a city table with no entry for the ZIP.
std::vector<uint8_t> cities() {
  CityRow row{};
  row.zip = 90210;
  seed_text(row.city, "BEVERLY HILLS");
  row.cwt_class = 1;
  std::vector<uint8_t> bytes;
  seed_append(bytes, row);
  return bytes;
}

std::vector<uint8_t> additional_charges() {
  constexpr foundation::SeedCharge kCharges[] = {
      {kChargeCod, "C.O.D.", 500}, {kChargeHazardous, "Hazardous Materials", 1000},
      {kChargeSaturdayDelivery, "Saturday Delivery", 1000}};
  return foundation::seed_fixed_charges(kCharges, kServices);
}

}  // namespace

int16_t seed_server_tables(foundation::ResourceAccess& resources, const std::vector<SeedShipper>& shippers,
                           const char* chart_source_path, const ChartLog& log) {
  // The charts go first, and their status is passed on unchanged, so a chart that does not compile
  // ends the seeding before any table below is stored.
  if (int16_t status = seed_standard_charts(resources, chart_source_path, log); status != 0) return status;
  SeedResourceIds ids(resources, kUpsFirstShipperResource);
  std::optional<std::vector<uint8_t>> origins = origin_table(ids);
  std::optional<std::vector<uint8_t>> table = shipper_table(ids, shippers);
  if (!origins || !table) return kStoreFailed;
  // By now the resources named in the origin and shipper tables exist, so neither table is written
  // with ids that lead nowhere.
  const std::pair<int16_t, std::vector<uint8_t>> tables[] = {
      {foundation::kServiceInfoResource, service_information()},
      {foundation::kOriginResource, *origins},
      {kUpsShipperResource, *table},
      {foundation::kSwitchResource, switch_table()},
      {kUpsHolidayResource, holidays()},
      {kDestinationTable, destinations()},
      {kCityTable, cities()},
      {kAdditionalChargesChartId, additional_charges()},
  };
  for (const auto& [id, bytes] : tables) {
    if (!resources.write(id, bytes)) return kStoreFailed;
  }
  return 0;
}

// Adds one resource with two discount rows, one by zone and one by postal range, and puts its id
// into the chosen shipper's record. The rows are stored before the record changes, so a failed
// store leaves the shipper table as it was.
bool seed_old_discounts(foundation::ResourceAccess& resources, size_t index) {
  foundation::ShipperTable table;
  // Records smaller than the current layout are refused because a whole UpsShipperRecord is copied
  // out and back below; with 381-byte records that copy would run into the next shipper.
  if (!foundation::shp_load_table(resources, kUpsShipperResource, &table) || index >= table.count() ||
      table.record_size < sizeof(foundation::UpsShipperRecord)) {
    return false;
  }
  OldDiscountRow zones{};
  seed_text(zones.name, "Zones 2-5");
  zones.kind = kOldDiscountByZone;
  zones.services = 1 | 4;
  zones.lowest = 0;
  zones.highest = 70000;
  seed_text(zones.range_start, "002");
  seed_text(zones.range_end, "005");
  zones.percent = 1;
  zones.of_base = 1;
  zones.discount = 1000;
  // Starting from a copy means that fields not set again, such as of_base, keep the first row's
  // values.
  OldDiscountRow georgia = zones;
  seed_text(georgia.name, "Georgia");
  georgia.kind = kOldDiscountByPostal;
  georgia.services = 1;
  georgia.lowest = georgia.highest = -1;
  seed_text(georgia.range_start, "30000");
  seed_text(georgia.range_end, "31999");
  georgia.percent = 0;
  georgia.discount = 150;
  std::vector<uint8_t> bytes;
  seed_append(bytes, zones);
  seed_append(bytes, georgia);
  SeedResourceIds ids(resources, kUpsFirstShipperResource);
  std::optional<int16_t> id = ids.take(bytes);
  if (!id) return false;
  foundation::UpsShipperRecord record;
  std::memcpy(&record, table.record(index), sizeof record);
  record.old_discount_table = *id;
  std::memcpy(table.record(index), &record, sizeof record);
  return foundation::shp_save_table(resources, table);
}

// Rewrites the stored table from 420-byte to 381-byte records. Only the current size is accepted,
// so a table already in the old layout gives false and is not cut a second time.
bool seed_381_byte_shippers(foundation::ResourceAccess& resources) {
  constexpr uint16_t kOldSize = 381;
  constexpr uint16_t kSingleZoneNdaLetter = 0x0001;
  foundation::ShipperTable table;
  if (!foundation::shp_load_table(resources, kUpsShipperResource, &table) ||
      table.record_size != sizeof(foundation::UpsShipperRecord)) {
    return false;
  }
  std::vector<uint8_t> records;
  for (size_t n = 0; n < table.count(); ++n) {
    foundation::UpsShipperRecord record;
    std::memcpy(&record, table.record(n), sizeof record);
    // Sets bit 0 and keeps the shipper's other zone bits: 0x0102 becomes 0x0103, stored low byte
    // first as 03 01.
    const uint16_t zones = static_cast<uint16_t>(record.zone_structure | kSingleZoneNdaLetter);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    // Takes the first 379 bytes as they are; the two zone bytes pushed next complete the 381.
    // Whatever the newer record holds from byte 379 on is dropped, apart from the zone structure.
    records.insert(records.end(), bytes, bytes + kOldSize - 2);
    records.push_back(static_cast<uint8_t>(zones & 0xff));
    records.push_back(static_cast<uint8_t>(zones >> 8));
  }
  // The new records are swapped in only after the loop, which still reads the old ones, and
  // together with record_size, since the size decides where each record begins.
  table.records = std::move(records);
  table.record_size = kOldSize;
  return foundation::shp_save_table(resources, table);
}

}  // namespace ups
