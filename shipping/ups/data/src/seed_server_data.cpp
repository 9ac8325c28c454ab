#include "ups/data/seed_server_data.h"

#include <cstring>
#include <optional>

#include "foundation/tables/charge_table.h"
#include "foundation/base/date.h"
#include "foundation/tables/date_list.h"
#include "foundation/tables/origin_table.h"
#include "foundation/tables/service_info.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tables/switch_table.h"
#include "kmrnaadt/address_record.h"
#include "ups/data/old_discount_row.h"
#include "ups/charts/seed_charts.h"
#include "ups/charts/ups_chart_image.h"
#include "ups/data/ups_shipper_requests.h"

namespace ups {
namespace {

constexpr int16_t kStoreFailed = 999;
constexpr int16_t kDomestic = 998;

#pragma pack(push, 1)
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
constexpr SeedService kServices[] = {
    {1, "GND", "Ground", 1, 200, true},
    {2, "NDA", "Next Day Air", 2, 100, false},
    {3, "NDS", "Next Day Air Saver", 3, 100, false},
    {4, "2DA", "2nd Day Air", 4, 100, false},
    {8, "3DA", "3 Day Select", 5, 200, false},
    {24, "1DM", "Next Day Air Early A.M.", 0, 0, false},
    {25, "2AM", "2nd Day Air A.M.", 0, 0, false},
};

template <typename T>
void append(std::vector<uint8_t>& bytes, const T& value) {
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  bytes.insert(bytes.end(), p, p + sizeof value);
}

void put16(std::vector<uint8_t>& bytes, int16_t value) { append(bytes, value); }

template <size_t N>
void set_text(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Resource ids handed out from 2000 up, each one new.
class Ids {
 public:
  explicit Ids(foundation::ResourceAccess& resources) : resources_(resources) {}
  std::optional<int16_t> take(std::span<const uint8_t> bytes) {
    std::optional<int16_t> id = foundation::res_next_free_id(resources_, next_);
    if (!id || !resources_.write(*id, bytes)) return std::nullopt;
    next_ = static_cast<int16_t>(*id + 1);
    return id;
  }

 private:
  foundation::ResourceAccess& resources_;
  int16_t next_ = kUpsFirstShipperResource;
};

std::vector<uint8_t> service_information() {
  std::vector<uint8_t> bytes;
  put16(bytes, foundation::kServiceInfoVersion);
  put16(bytes, static_cast<int16_t>(std::size(kServices)));
  for (const SeedService& service : kServices) {
    SeedServiceEntry entry{};
    entry.head.length = sizeof entry;
    entry.head.id = service.id;
    set_text(entry.head.symbol, service.symbol);
    set_text(entry.head.name, service.name);
    entry.head.country = kDomestic;
    entry.head.flags = service.own_chart ? foundation::kServiceOwnChart : 0;
    entry.cwt_class = service.cwt_class;
    entry.cwt_minimum = service.cwt_minimum;
    append(bytes, entry);
  }
  return bytes;
}

std::vector<uint8_t> cwt_rows() {
  std::vector<uint8_t> bytes;
  for (const SeedService& service : kServices) {
    if (service.cwt_class == 0) continue;
    put16(bytes, service.id);
    put16(bytes, service.cwt_class);
    put16(bytes, service.cwt_minimum);
  }
  return bytes;
}

std::optional<std::vector<uint8_t>> origin_table(Ids& ids) {
  StandardAddressRecord address{};
  address.country_id = kDomestic;
  set_text(address.company, "Seed Shipping Dock");
  set_text(address.address1, "100 Peachtree St");
  set_text(address.city, "Atlanta");
  set_text(address.state, "GA");
  set_text(address.postal, "30301");
  address.zip_number = 303010000;

  foundation::OriginHead head{};
  head.length = static_cast<int16_t>(sizeof head + std::size(kServices) * sizeof(foundation::OriginService));
  head.id = kSeedOrigin;
  set_text(head.name, "Atlanta");
  std::memcpy(head.address, &address, sizeof head.address);
  head.service_count = static_cast<int16_t>(std::size(kServices));

  std::vector<uint8_t> bytes;
  put16(bytes, 0);
  put16(bytes, 1);
  append(bytes, head);
  for (const SeedService& service : kServices) {
    foundation::OriginService row{};
    row.service = service.id;
    std::vector<uint8_t> by_default, by_city, by_zip;
    put16(by_default, 0);
    CommitmentCityRow city{};
    set_text(city.city, "ATLANTA");
    set_text(city.state, "GA");
    append(by_city, city);
    append(by_zip, CommitmentZipRow{300000000, 319999999, 0});
    const std::vector<uint8_t>* tables[] = {&by_default, &by_city, &by_zip};
    for (int kind = 0; kind < 3; ++kind) {
      std::optional<int16_t> id = ids.take(*tables[kind]);
      if (!id) return std::nullopt;
      row.commitments[kind] = *id;
    }
    row.flags = service.own_chart ? foundation::kServiceOwnChart : 0;
    append(bytes, row);
  }
  return bytes;
}

std::optional<std::vector<uint8_t>> shipper_table(Ids& ids, const std::vector<SeedShipper>& shippers) {
  std::vector<uint8_t> bytes(6, 0);
  put16(bytes, static_cast<int16_t>(shippers.size()));
  put16(bytes, static_cast<int16_t>(sizeof(foundation::UpsShipperRecord)));
  for (const SeedShipper& shipper : shippers) {
    foundation::UpsShipperRecord record{};
    record.head.id = shipper.id;
    record.head.configured = 1;
    record.head.country = kDomestic;
    set_text(record.head.company, shipper.name);
    set_text(record.head.contact, "Shipping Desk");
    set_text(record.head.address1, "100 Peachtree St");
    set_text(record.head.city, "Atlanta");
    set_text(record.head.state, "GA");
    set_text(record.head.postal, "30301");
    set_text(record.head.phone, "4045550100");
    set_text(record.head.symbol, shipper.name);
    const std::vector<uint8_t> control(sizeof(foundation::UpsControlRecord), 0);
    std::optional<int16_t> control_id = ids.take(control);
    std::optional<int16_t> cwt_id = ids.take(cwt_rows());
    if (!control_id || !cwt_id) return std::nullopt;
    record.head.owned_resource = *control_id;
    record.cwt_table = *cwt_id;
    record.origin = kSeedOrigin;
    set_text(record.account, "12 3456789");
    set_text(record.cwt_account, "12 3456789");
    append(bytes, record);
  }
  return bytes;
}

FieldRow field_row(int16_t id, const char* name, uint16_t offset, uint16_t length) {
  FieldRow row{};
  std::memcpy(row.id, &id, 2);
  set_text(row.name, name);
  std::memcpy(row.offset, &offset, 2);
  std::memcpy(row.length, &length, 2);
  const uint16_t type = kKeyTypeUnsignedBinary;
  std::memcpy(row.key_type, &type, 2);
  row.flags = foundation::kSwitchListed;
  return row;
}

std::vector<uint8_t> switch_table() {
  std::vector<uint8_t> bytes;
  append(bytes, field_row(256, "MSN", offsetof(RecordHeader, msn), 4));
  append(bytes, field_row(80, "Ship Date", offsetof(RecordHeader, ship_date), 4));
  append(bytes, field_row(220, "Shipper", offsetof(RecordHeader, shipper_id), 2));
  append(bytes, FieldRow{});
  return bytes;
}

std::vector<uint8_t> holidays() {
  struct Holiday {
    int year, month, day;
    const char* name;
  };
  constexpr Holiday kDays[] = {{2026, 12, 25, "Christmas Day"}, {2027, 1, 1, "New Year's Day"},
                               {2027, 5, 31, "Memorial Day"}, {2027, 7, 5, "Independence Day"}};
  std::vector<uint8_t> bytes;
  for (const Holiday& day : kDays) {
    foundation::DateRec date{};
    date.year = static_cast<int16_t>(day.year);
    date.month = static_cast<int16_t>(day.month);
    date.day = static_cast<int16_t>(day.day);
    foundation::DateListRow row{};
    row.date = foundation::date_to_long(date);
    set_text(row.name, day.name);
    append(bytes, row);
  }
  return bytes;
}

std::vector<uint8_t> destinations() {
  std::vector<uint8_t> bytes;
  for (DestinationRow row : {DestinationRow{10001, 0}, DestinationRow{30301, 0}, DestinationRow{60601, 1},
                             DestinationRow{90210, 4}, DestinationRow{99501, 2}}) {
    append(bytes, row);
  }
  return bytes;
}

std::vector<uint8_t> cities() {
  CityRow row{};
  row.zip = 90210;
  set_text(row.city, "BEVERLY HILLS");
  row.cwt_class = 1;
  std::vector<uint8_t> bytes;
  append(bytes, row);
  return bytes;
}

std::vector<uint8_t> additional_charges() {
  struct Charge {
    int16_t id;
    const char* name;
    int32_t cents;
  };
  constexpr Charge kCharges[] = {
      {kChargeCod, "C.O.D.", 500}, {kChargeHazardous, "Hazardous Materials", 1000},
      {kChargeSaturdayDelivery, "Saturday Delivery", 1000}};
  std::vector<uint8_t> bytes;
  for (const Charge& charge : kCharges) {
    foundation::ChargeEntry entry{};
    entry.id = charge.id;
    set_text(entry.name, charge.name);
    entry.kind = 3;  // a fixed amount
    entry.amount = charge.cents;
    entry.decimals = 2;
    entry.service_count = static_cast<int16_t>(std::size(kServices));
    append(bytes, entry);
    for (const SeedService& service : kServices) put16(bytes, service.id);
  }
  put16(bytes, 0);
  return bytes;
}

}  // namespace

int16_t seed_server_tables(foundation::ResourceAccess& resources, const std::vector<SeedShipper>& shippers,
                           const char* chart_source_path, const ChartLog& log) {
  if (int16_t status = seed_standard_charts(resources, chart_source_path, log); status != 0) return status;
  Ids ids(resources);
  std::optional<std::vector<uint8_t>> origins = origin_table(ids);
  std::optional<std::vector<uint8_t>> table = shipper_table(ids, shippers);
  if (!origins || !table) return kStoreFailed;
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

bool seed_old_discounts(foundation::ResourceAccess& resources, size_t index) {
  foundation::ShipperTable table;
  if (!foundation::shp_load_table(resources, kUpsShipperResource, &table) || index >= table.count() ||
      table.record_size < sizeof(foundation::UpsShipperRecord)) {
    return false;
  }
  OldDiscountRow zones{};
  set_text(zones.name, "Zones 2-5");
  zones.kind = kOldDiscountByZone;
  zones.services = 1 | 4;
  zones.lowest = 0;
  zones.highest = 70000;
  set_text(zones.range_start, "002");
  set_text(zones.range_end, "005");
  zones.percent = 1;
  zones.of_base = 1;
  zones.discount = 1000;
  OldDiscountRow georgia = zones;
  set_text(georgia.name, "Georgia");
  georgia.kind = kOldDiscountByPostal;
  georgia.services = 1;
  georgia.lowest = georgia.highest = -1;
  set_text(georgia.range_start, "30000");
  set_text(georgia.range_end, "31999");
  georgia.percent = 0;
  georgia.discount = 150;
  std::vector<uint8_t> bytes;
  append(bytes, zones);
  append(bytes, georgia);
  Ids ids(resources);
  std::optional<int16_t> id = ids.take(bytes);
  if (!id) return false;
  foundation::UpsShipperRecord record;
  std::memcpy(&record, table.record(index), sizeof record);
  record.old_discount_table = *id;
  std::memcpy(table.record(index), &record, sizeof record);
  return foundation::shp_save_table(resources, table);
}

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
    const uint16_t zones = static_cast<uint16_t>(record.zone_structure | kSingleZoneNdaLetter);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    records.insert(records.end(), bytes, bytes + kOldSize - 2);
    records.push_back(static_cast<uint8_t>(zones & 0xff));
    records.push_back(static_cast<uint8_t>(zones >> 8));
  }
  table.records = std::move(records);
  table.record_size = kOldSize;
  return foundation::shp_save_table(resources, table);
}

}  // namespace ups
