/*
 * Builds the resources a DHL rate server starts from as byte images and writes them through a
 * ResourceAccess. Small builders each return one finished table; dhl_seed_tables gathers them and
 * stores them under fixed ids. Building the shipper table already writes each shipper's control,
 * charge and zone resources, because its records must carry their ids, which Ids hands out. The
 * first write that fails ends the run with 999, and nothing written before it is taken back.
 */
#include "dhl_seed_data.h"

#include <cstddef>
#include <cstring>
#include <optional>

#include "dhl_charges.h"
#include "dhl_rates.h"
#include "dhl_server_state.h"
#include "dhl_shippers.h"
#include "foundation/base/date.h"
#include "foundation/tables/charge_table.h"
#include "foundation/tables/date_list.h"
#include "foundation/tables/dhl_package_record.h"
#include "foundation/tables/dhl_shipper_record.h"
#include "foundation/tables/service_info.h"
#include "foundation/tables/switch_table.h"
#include "foundation/tm/tm_layout.h"

namespace dhl {
namespace {

constexpr int16_t kStoreFailed = 999;
// One value marks the USA in the service list, the zone rows and the shippers' addresses, so a
// change here reaches all three.
constexpr int16_t kDomestic = 998;

template <typename T>
void append(std::vector<uint8_t>& bytes, const T& value) {
  // The object goes in as it lies in memory, in the machine's byte order and with any padding, so
  // T must be trivially copyable and laid out exactly as the stored form.
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  bytes.insert(bytes.end(), p, p + sizeof value);
}

void put16(std::vector<uint8_t>& bytes, int16_t value) { append(bytes, value); }

// Clears the whole field first, so no stray bytes reach the resource, then copies at most N - 1
// characters to keep a closing zero. In the two-byte zone field "1" fills the first byte and the
// zero the second.
template <size_t N>
void set_text(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

struct SeedService {
  int16_t id;
  const char* symbol;
  const char* name;
  int16_t country;
};
constexpr SeedService kServices[] = {{1, "USA", "USA Overnight", kDomestic}, {2, "WPX", "Worldwide Express", 0}};

// A version word and a count word come first, then one head for each service.
std::vector<uint8_t> service_information() {
  std::vector<uint8_t> bytes;
  put16(bytes, foundation::kServiceInfoVersion);
  put16(bytes, static_cast<int16_t>(std::size(kServices)));
  for (const SeedService& service : kServices) {
    foundation::ServiceInfoHead head{};
    // Nothing follows the head of these entries, so the length covers the head alone.
    head.length = sizeof head;
    head.id = service.id;
    set_text(head.symbol, service.symbol);
    set_text(head.name, service.name);
    head.country = service.country;
    append(bytes, head);
  }
  return bytes;
}

// Each entry is followed at once by the ids of the services it applies to. With two services that
// is 103 + 2 * 2 = 107 bytes, the step by which walk_entries in the resource upgrade moves on.
std::vector<uint8_t> master_charges() {
  struct Charge {
    int16_t id;
    const char* name;
    int32_t cents;
  };
  constexpr Charge kCharges[] = {
      {kChargeSaturdayDelivery, "Saturday Delivery", 1000}, {kChargeSaturdayPickup, "Saturday Pickup", 1000},
      {kChargeDeclaredValue, "Declared Value per 100", 50}, {kChargeAod, "Acknowledgement of Delivery", 300},
      {kChargeRemoteLetter, "Remote Area Letter", 500},     {kChargeRemotePackage, "Remote Area Package", 1000},
      {kChargeRemotePound, "Remote Area per Pound", 50},    {kChargeCityLetter, "Honolulu/Anchorage Letter", 300},
      {kChargeCityPackage, "Honolulu/Anchorage Package", 600}, {kChargeCityPound, "Honolulu/Anchorage per Pound", 25},
      {kChargeDutiable, "Dutiable Shipment", 500}};
  std::vector<uint8_t> bytes;
  for (const Charge& charge : kCharges) {
    foundation::ChargeEntry entry{};
    entry.id = charge.id;
    set_text(entry.name, charge.name);
    entry.kind = foundation::kChargeFixed;
    // Amounts are whole cents and the two decimals place the point: 1000 stands for 10.00.
    entry.amount = charge.cents;
    entry.decimals = 2;
    entry.service_count = static_cast<int16_t>(std::size(kServices));
    append(bytes, entry);
    // As many ids must follow as service_count says, or a reader would take the next entry from
    // the wrong place.
    for (const SeedService& service : kServices) put16(bytes, service.id);
  }
  // An id of 0 ends the table, so no charge may use it.
  put16(bytes, 0);
  return bytes;
}

// All of the USA in rate zone 1; three other countries in zones 2 and 3.
std::vector<uint8_t> zone_table() {
#pragma pack(push, 1)
  // Rows are appended as raw bytes, so the layout is the stored format: 2 + 16 + 11 + 11 + 2 = 42
  // bytes.
  struct ZoneRow {
    int16_t country;
    char city[16];
    char start[11];
    char end[11];
    char zone[2];
  };
#pragma pack(pop)
  static_assert(sizeof(ZoneRow) == 42);
  std::vector<uint8_t> bytes;
  ZoneRow usa{};
  usa.country = kDomestic;
  // The ends of the postal range are text, so the leading zeros count.
  set_text(usa.start, "00000");
  set_text(usa.end, "99999");
  set_text(usa.zone, "1");
  append(bytes, usa);
  // These rows set just country and zone; city and postal range stay zeroed.
  for (const auto& [country, zone] : {std::pair<int16_t, const char*>{124, "2"}, {276, "3"}, {746, "3"}}) {
    ZoneRow row{};
    row.country = country;
    set_text(row.zone, zone);
    append(bytes, row);
  }
  return bytes;
}

// The column names are the zone codes that zone_table writes, so every row needs three amounts in
// that order.
RateTable rate_table(std::vector<RateRow> rows) { return RateTable{{"1", "2", "3"}, std::move(rows)}; }

// Cents by zone 1, 2, 3.
std::vector<std::pair<int16_t, RateTable>> standard_rates() {
  // A row is a weight break, or a kBreak marker, with its cents for the three zones: domestic at
  // break 5 in zone 2 is 3900. The first two heavy rows share break 0, so only their position
  // tells them apart.
  return {
      {kDomesticRates, rate_table({{1, {2500, 2800, 3100}}, {5, {3500, 3900, 4300}}, {10, {4500, 5000, 5500}},
                                   {kBreakPerPoundAbove, {150, 175, 200}}})},
      {kInternationalRates, rate_table({{1, {4000, 4500, 5000}}, {10, {7000, 8000, 9000}},
                                        {kBreakPerPoundAbove, {300, 350, 400}}})},
      {kHeavyRates, rate_table({{0, {1500, 2500, 3000}},  // letters
                                {0, {200, 300, 400}},     // what is not a document
                                {kBreakTimesWeight, {140, 160, 180}},
                                {kBreakTimesWeight, {130, 150, 170}},
                                {kBreakTimesWeight, {120, 140, 160}}})},
  };
}

// The row keeps its numbers as byte arrays, hence the copies of two bytes each in the machine's
// byte order.
FieldRow field_row(int16_t id, const char* name, uint16_t offset, uint16_t length, uint16_t type) {
  FieldRow row{};
  std::memcpy(row.id, &id, 2);
  set_text(row.name, name);
  std::memcpy(row.offset, &offset, 2);
  std::memcpy(row.length, &length, 2);
  std::memcpy(row.key_type, &type, 2);
  row.flags = foundation::kSwitchListed;
  return row;
}

std::vector<uint8_t> switch_table() {
  using foundation::DhlPackageRecord;
  std::vector<uint8_t> bytes;
  // Offsets follow DhlPackageRecord by themselves, but the lengths are written by hand and must
  // change with the fields.
  append(bytes, field_row(256, "MSN", offsetof(DhlPackageRecord, msn), 4, kKeyTypeUnsignedBinary));
  append(bytes, field_row(80, "Ship Date", offsetof(DhlPackageRecord, ship_date), 4, kKeyTypeUnsignedBinary));
  append(bytes, field_row(220, "Shipper", offsetof(DhlPackageRecord, shipper_id), 2, kKeyTypeUnsignedBinary));
  // Ten digits and the closing zero make 11.
  append(bytes, field_row(94, "Airbill Number", offsetof(DhlPackageRecord, airbill), 11, kKeyTypeZstring));
  // A row of zeros, and so of id 0, ends the table.
  append(bytes, FieldRow{});
  return bytes;
}

std::vector<uint8_t> holidays() {
  struct Holiday {
    int year, month, day;
    const char* name;
  };
  constexpr Holiday kDays[] = {{2026, 12, 25, "Christmas Day"}, {2027, 1, 1, "New Year's Day"},
                               {2027, 7, 5, "Independence Day"}};
  // Unlike the switch table, these rows get neither a count nor an end row.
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

// Hands out resource ids and fills them in the same step: the write is what makes an id taken, and
// next_ starts the following search just past it.
class Ids {
 public:
  explicit Ids(foundation::ResourceAccess& resources) : resources_(resources) {}
  std::optional<int16_t> take(std::span<const uint8_t> bytes) {
    std::optional<int16_t> id = foundation::res_next_free_id(resources_, next_);
    // With no free id or a failed write next_ stays where it was, and the caller gets nothing.
    if (!id || !resources_.write(*id, bytes)) return std::nullopt;
    next_ = static_cast<int16_t>(*id + 1);
    return id;
  }

 private:
  foundation::ResourceAccess& resources_;
  int16_t next_ = kFirstShipperResource;
};

std::optional<std::vector<uint8_t>> shipper_table(Ids& ids, const std::vector<SeedShipper>& shippers) {
  // The table's head is ten bytes: six zeros, the count of shippers and the size of one record.
  std::vector<uint8_t> bytes(6, 0);
  put16(bytes, static_cast<int16_t>(shippers.size()));
  put16(bytes, static_cast<int16_t>(sizeof(foundation::DhlShipperRecord)));
  for (const SeedShipper& shipper : shippers) {
    foundation::DhlShipperRecord record{};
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
    // A zeroed control record means nothing used yet: the first shipment id gets invoice 1 and the
    // first airbill is the start of the range.
    const std::vector<uint8_t> control(sizeof(DhlControlRecord), 0);
    std::optional<int16_t> control_id = ids.take(control);
    // Every shipper gets charge and zone tables of its own, so changing one leaves the others
    // alone. If all ids from 2000 on are free, the first shipper takes 2000 to 2002 and the second
    // 2003 to 2005.
    std::optional<int16_t> charges_id = ids.take(master_charges());
    std::optional<int16_t> zones_id = ids.take(zone_table());
    if (!control_id || !charges_id || !zones_id) return std::nullopt;
    record.head.owned_resource = *control_id;
    record.charge_table = *charges_id;
    record.zone_table = *zones_id;
    set_text(record.account, kSeedAccount);
    set_text(record.system_number, kSeedSystemNumber);
    set_text(record.fax, "4045550199");
    set_text(record.airport, "ATL");
    set_text(record.tax_id, "581234567");
    set_text(record.first_airbill, kSeedFirstAirbill);
    set_text(record.last_airbill, kSeedLastAirbill);
    record.flags = shipper.flags;
    append(bytes, record);
  }
  return bytes;
}

}  // namespace

int16_t dhl_seed_tables(foundation::ResourceAccess& resources, const std::vector<SeedShipper>& shippers) {
  Ids ids(resources);
  std::optional<std::vector<uint8_t>> table = shipper_table(ids, shippers);
  if (!table) return kStoreFailed;
  std::vector<uint8_t> layout;
  // The current version keeps dhl_upgrade_resource from converting a freshly seeded file.
  put16(layout, kLayoutVersion);
  put16(layout, 0);
  const std::pair<int16_t, std::vector<uint8_t>> tables[] = {
      {foundation::kServiceInfoResource, service_information()},
      {kShipperResource, *table},
      {kLayoutResource, layout},
      {kMasterChargesResource, master_charges()},
      {foundation::kSwitchResource, switch_table()},
      {kHolidayResource, holidays()},
  };
  for (const auto& [id, bytes] : tables) {
    if (!resources.write(id, bytes)) return kStoreFailed;
  }
  // Inside this loop table is a rate table and hides the shipper table of the same name above.
  for (const auto& [id, table] : standard_rates()) {
    if (!resources.write(id, dhl_rate_table_bytes(table))) return kStoreFailed;
  }
  return 0;
}

}  // namespace dhl
