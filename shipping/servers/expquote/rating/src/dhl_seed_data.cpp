/*
 * Builds the byte images of a small starting set of rating tables and stores them through a
 * ResourceAccess. The builders in the unnamed namespace each return data for one kind of resource,
 * and dhl_seed_tables is the entry point that writes them. The shipper table is built first,
 * because its records carry the ids of the control, charge and zone resources taken along the way.
 * The tables with fixed ids follow, and the standard rates come last. A failed store ends the run
 * with kStoreFailed, and nothing here undoes the writes made before it.
 */
#include "expquote/rating/dhl_seed_data.h"

#include <cstddef>
#include <cstring>
#include <optional>

#include "dhl_charges.h"
#include "expquote/rating/dhl_rates.h"
#include "expquote/tables/dhl_server_state.h"
#include "expquote/tables/dhl_shippers.h"
#include "foundation/tables/dhl_package_record.h"
#include "foundation/tables/dhl_shipper_record.h"
#include "foundation/tables/seed_tables.h"
#include "foundation/tables/service_info.h"
#include "foundation/tables/switch_table.h"
#include "foundation/tm/tm_layout.h"

namespace dhl {
namespace {

constexpr int16_t kStoreFailed = 999;
// The USA service, the USA zone row and every shipper's head carry this same country value, so the
// three must change together.
constexpr int16_t kDomestic = 998;

using foundation::seed_append;
using foundation::seed_field_row;
using foundation::seed_put16;
using foundation::seed_text;
using foundation::SeedResourceIds;

struct SeedService {
  int16_t id;
  const char* symbol;
  const char* name;
  int16_t country;
};
constexpr SeedService kServices[] = {{1, "USA", "USA Overnight", kDomestic}, {2, "WPX", "Worldwide Express", 0}};

// The version and the row count come before the rows. The count is taken from kServices, so a
// service added there needs no change here.
std::vector<uint8_t> service_information() {
  std::vector<uint8_t> bytes;
  seed_put16(bytes, foundation::kServiceInfoVersion);
  seed_put16(bytes, static_cast<int16_t>(std::size(kServices)));
  for (const SeedService& service : kServices) {
    foundation::ServiceInfoHead head{};
    // The length covers the head alone, since nothing else is appended for a service.
    head.length = sizeof head;
    head.id = service.id;
    seed_text(head.symbol, service.symbol);
    seed_text(head.name, service.name);
    head.country = service.country;
    seed_append(bytes, head);
  }
  return bytes;
}

// Called for the master resource and again for each shipper, so both begin with the same amounts.
std::vector<uint8_t> master_charges() {
  constexpr foundation::SeedCharge kCharges[] = {
      {kChargeSaturdayDelivery, "Saturday Delivery", 1000}, {kChargeSaturdayPickup, "Saturday Pickup", 1000},
      {kChargeDeclaredValue, "Declared Value per 100", 50}, {kChargeAod, "Acknowledgement of Delivery", 300},
      {kChargeRemoteLetter, "Remote Area Letter", 500},     {kChargeRemotePackage, "Remote Area Package", 1000},
      {kChargeRemotePound, "Remote Area per Pound", 50},    {kChargeCityLetter, "Honolulu/Anchorage Letter", 300},
      {kChargeCityPackage, "Honolulu/Anchorage Package", 600}, {kChargeCityPound, "Honolulu/Anchorage per Pound", 25},
      {kChargeDutiable, "Dutiable Shipment", 500}};
  return foundation::seed_fixed_charges(kCharges, kServices);
}

// All of the USA in rate zone 1; three other countries in zones 2 and 3.
std::vector<uint8_t> zone_table() {
#pragma pack(push, 1)
  // Rows are appended as raw bytes, so member order and widths are the stored format: 2 + 16 + 11
  // + 11 + 2 = 42 bytes.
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
  // The braces zero the row, so the city, which is never set, goes out as zeros and not as
  // leftover memory.
  ZoneRow usa{};
  usa.country = kDomestic;
  seed_text(usa.start, "00000");
  seed_text(usa.end, "99999");
  seed_text(usa.zone, "1");
  seed_append(bytes, usa);
  // These rows hold only a country and a zone; the city and both ends of the range stay zero.
  for (const auto& [country, zone] : {std::pair<int16_t, const char*>{124, "2"}, {276, "3"}, {746, "3"}}) {
    ZoneRow row{};
    row.country = country;
    seed_text(row.zone, zone);
    seed_append(bytes, row);
  }
  return bytes;
}

// Every table shares these three zone columns, so each row must list exactly three values in that
// order.
RateTable rate_table(std::vector<RateRow> rows) { return RateTable{{"1", "2", "3"}, std::move(rows)}; }

// Cents by zone 1, 2, 3.
std::vector<std::pair<int16_t, RateTable>> standard_rates() {
  // Row order matters in the kHeavyRates table: two rows share the key 0 and three share
  // kBreakTimesWeight, so only their position tells them apart.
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

// Offsets follow DhlPackageRecord through offsetof, but the lengths 4, 2 and 11 are literals and
// must be changed by hand along with the members.
std::vector<uint8_t> switch_table() {
  using foundation::DhlPackageRecord;
  std::vector<uint8_t> bytes;
  seed_append(bytes, seed_field_row(256, "MSN", offsetof(DhlPackageRecord, msn), 4, kKeyTypeUnsignedBinary));
  seed_append(bytes, seed_field_row(80, "Ship Date", offsetof(DhlPackageRecord, ship_date), 4, kKeyTypeUnsignedBinary));
  seed_append(bytes, seed_field_row(220, "Shipper", offsetof(DhlPackageRecord, shipper_id), 2, kKeyTypeUnsignedBinary));
  seed_append(bytes, seed_field_row(94, "Airbill Number", offsetof(DhlPackageRecord, airbill), 11, kKeyTypeZstring));
  // An all-zero row closes the list, so new rows belong above it.
  seed_append(bytes, FieldRow{});
  return bytes;
}

std::vector<uint8_t> holidays() {
  // 4 July 2027 is a Sunday, so the holiday is entered on Monday the 5th.
  constexpr foundation::SeedHoliday kDays[] = {{2026, 12, 25, "Christmas Day"}, {2027, 1, 1, "New Year's Day"},
                                               {2027, 7, 5, "Independence Day"}};
  return foundation::seed_holidays(kDays);
}

// Takes three resources for each shipper while building the table, and gives nullopt as soon as
// one shipper's set is incomplete.
std::optional<std::vector<uint8_t>> shipper_table(SeedResourceIds& ids, const std::vector<SeedShipper>& shippers) {
  // The header is six zero bytes, then the shipper count and the record size; an empty list yields
  // just this header with a count of 0.
  std::vector<uint8_t> bytes(6, 0);
  seed_put16(bytes, static_cast<int16_t>(shippers.size()));
  seed_put16(bytes, static_cast<int16_t>(sizeof(foundation::DhlShipperRecord)));
  for (const SeedShipper& shipper : shippers) {
    foundation::DhlShipperRecord record{};
    foundation::seed_shipper_head(record.head, shipper.id, shipper.name, kDomestic);
    const std::vector<uint8_t> control(sizeof(DhlControlRecord), 0);
    std::optional<int16_t> control_id = ids.take(control);
    std::optional<int16_t> charges_id = ids.take(master_charges());
    std::optional<int16_t> zones_id = ids.take(zone_table());
    // Tested after all three takes, so one failure does not keep the others from being tried.
    if (!control_id || !charges_id || !zones_id) return std::nullopt;
    record.head.owned_resource = *control_id;
    record.charge_table = *charges_id;
    record.zone_table = *zones_id;
    seed_text(record.account, kSeedAccount);
    seed_text(record.system_number, kSeedSystemNumber);
    seed_text(record.fax, "4045550199");
    seed_text(record.airport, "ATL");
    seed_text(record.tax_id, "581234567");
    seed_text(record.first_airbill, kSeedFirstAirbill);
    seed_text(record.last_airbill, kSeedLastAirbill);
    record.flags = shipper.flags;
    seed_append(bytes, record);
  }
  return bytes;
}

}  // namespace

int16_t dhl_seed_tables(foundation::ResourceAccess& resources, const std::vector<SeedShipper>& shippers) {
  SeedResourceIds ids(resources, kFirstShipperResource);
  std::optional<std::vector<uint8_t>> table = shipper_table(ids, shippers);
  if (!table) return kStoreFailed;
  std::vector<uint8_t> layout;
  seed_put16(layout, kLayoutVersion);
  seed_put16(layout, 0);
  // All the images are built before the first of them is written.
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
  for (const auto& [id, table] : standard_rates()) {
    if (!resources.write(id, dhl_rate_table_bytes(table))) return kStoreFailed;
  }
  return 0;
}

}  // namespace dhl
