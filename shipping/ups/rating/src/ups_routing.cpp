/*
 * Finds the zone, delivery commitment and ground saver flag for a package from its origin, service
 * and consignee. The origin's service entry supplies the zone chart and the commitment table. The
 * zone found may be replaced by a single zone according to the shipper's zone structure. If the
 * commitment table defers to the destination, the consignee's ZIP and city decide instead, and
 * this can reject the package as not served.
 */
#include "ups/rating/ups_routing.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

#include "foundation/ipc/address_stubs.h"
#include "foundation/tables/commitment_table.h"
#include "ups/charts/library_name_address.h"
#include "ups/data/ups_server_state.h"
#include "ups/rating/ups_tracking_number.h"
#include "ups/charts/zone_lookup.h"

namespace ups {

namespace {

std::string text_of(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

bool equal_ignoring_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Accepts one to three digits only, so std::stoi cannot throw on letters or overflow.
bool zone_in(const std::string& zone, int low, int high) {
  if (zone.empty() || zone.size() > 3) return false;
  for (char c : zone)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  int value = std::stoi(zone);
  return value >= low && value <= high;
}

#pragma pack(push, 1)
// Packed to match the rows byte for byte, because rows_of copies the resource straight into them;
// the size checks below guard that layout.
struct DestinationRow {
  int32_t zip;
  uint16_t flags;
};
struct DestinationCityRow {
  int32_t zip;
  char city[21];
  int16_t day_class;
};
#pragma pack(pop)
static_assert(sizeof(DestinationRow) == 6);
static_assert(sizeof(DestinationCityRow) == 27);

template <typename Row>
std::vector<Row> rows_of(foundation::ResourceAccess& resources, int16_t id) {
  std::vector<Row> rows;
  std::optional<std::vector<uint8_t>> bytes = resources.read(id);
  if (!bytes) return rows;
  rows.resize(bytes->size() / sizeof(Row));
  if (!rows.empty()) std::memcpy(rows.data(), bytes->data(), rows.size() * sizeof(Row));
  return rows;
}

}  // namespace

RoutingTables ups_server_routing_tables() {
  // Static because the returned tables point to it after this function ends. The other pointers
  // refer to server state and are valid only as long as that is.
  static LibraryNameAddress name_address;
  UpsServer& server = ups_server();
  RoutingTables tables;
  tables.resources = server.resources.get();
  tables.origins = &server.origins;
  tables.services = &server.services;
  tables.name_address = &name_address;
  tables.same_state = foundation::na_same_state;
  return tables;
}

// Each service has one bit for letters and one for packages, and a set bit replaces a range of
// zones by a single one. For service 2, a letter with bit 0 set and zone 105 gets zone 22. Zones
// outside the range, or not numeric, pass through unchanged.
std::string ups_single_zone(uint16_t structure, int16_t service, bool letter, const std::string& zone) {
  auto chosen = [&](int letter_bit, int package_bit) { return (structure >> (letter ? letter_bit : package_bit)) & 1; };
  switch (service) {
    case 2: case 24: return chosen(0, 1) && zone_in(zone, 102, 108) ? "22" : zone;
    case 3: return chosen(2, 3) && zone_in(zone, 132, 138) ? "20" : zone;
    case 4: return chosen(4, 5) && zone_in(zone, 202, 208) ? "12" : zone;
    case 25: return chosen(7, 8) && zone_in(zone, 242, 248) ? "18" : zone;
    default: return zone;
  }
}

int16_t ups_destination_commitment(foundation::ResourceAccess& resources, int16_t service, uint32_t zip_number,
                                   const std::string& city, bool residential, bool satdel, int16_t* commitment) {
  // Drops the last four digits: 123456789 becomes 12345.
  const int32_t zip = static_cast<int32_t>(zip_number / 10000);
  std::vector<DestinationRow> rows = rows_of<DestinationRow>(resources, kDestinationTableResource);
  size_t low = 0, high = rows.size();
  // Binary search for the first row not below the ZIP; it depends on the table being sorted by
  // ZIP.
  while (low < high) {
    size_t middle = (low + high) / 2;
    if (rows[middle].zip < zip) low = middle + 1;
    else high = middle;
  }
  if (low == rows.size() || rows[low].zip != zip) return kStatusDestinationNotServed;
  const uint16_t flags = rows[low].flags;
  // The low two bits give the day class of the whole ZIP. Bit 0x04 says that some cities differ,
  // and a matching city row then replaces the class; without a match the ZIP's class stays.
  int day_class = flags & 0x03;
  if (flags & 0x04) {
    for (const DestinationCityRow& row : rows_of<DestinationCityRow>(resources, kDestinationCityResource))
      if (row.zip == zip && equal_ignoring_case(text_of(row.city, sizeof row.city), city)) {
        day_class = row.day_class & 0x03;
        break;
      }
  }
  // Two bits, the upper being 0x10. Value 1 gives commitment 9 and value 2 gives 11, or 20 for
  // either with Saturday delivery. Values 0 and 3 fall through and are treated as service 2.
  const int early = (flags >> 3) & 0x03;
  if (service == 24) {
    if (early != 0 && ((flags & 0x10) == 0 || early == 2)) {
      *commitment = satdel ? 20 : ((flags & 0x10) == 0 ? 9 : 11);
      return 0;
    }
    service = 2;
  }
  switch (service) {
    // A higher day class means a later commitment: 20, 40, 60, 100. Saturday delivery is refused
    // for classes 2 and 3.
    case 2:
      if (day_class == 0) *commitment = satdel ? 40 : 20;
      else if (day_class == 1) *commitment = satdel ? 44 : 40;
      else if (satdel) return kStatusSaturdayNotServed;
      else *commitment = day_class == 2 ? 60 : 100;
      return 0;
    case 3:
      if (day_class > 1) return kStatusDestinationNotServed;
      *commitment = residential ? 60 : (day_class == 0 ? 48 : 52);
      return 0;
    case 25:
      if (residential || day_class != 0) return kStatusDestinationNotServed;
      *commitment = 80;
      return 0;
    // Other services leave the commitment as the caller set it.
    default:
      return 0;
  }
}

// Fills the answer step by step and stops at the first failure, so after an error it may be partly
// filled. Callers need the status before using it.
int16_t ups_route_package(const RoutingTables& tables, const RouteRequest& request, RouteAnswer* answer) {
  *answer = RouteAnswer{};
  const foundation::UpsShipperRecord& shipper = *request.shipper;
  foundation::Origin* origin = nullptr;
  if (foundation::shp_find_origin(tables.origins, shipper.origin, &origin) != 0) return kStatusInvalidOrigin;
  foundation::OriginService* entry = nullptr;
  if (foundation::shp_find_origin_service(origin, request.service, &entry) != 0) return kStatusInvalidService;
  const foundation::ServiceEntry* info = tables.services != nullptr ? tables.services->find(request.service) : nullptr;
  if (info == nullptr) return kStatusInvalidService;
  // Zeroed first, as only the origin's address bytes are copied in.
  StandardAddressRecord origin_address{};
  std::memcpy(&origin_address, origin->head.address, sizeof origin->head.address);
  const auto* consignee = reinterpret_cast<const AddressRecord*>(request.consignee);
  if (tables.same_state != nullptr)
    answer->same_state = tables.same_state(consignee, reinterpret_cast<const AddressRecord*>(&origin_address)) != 0;
  // The origin's own chart comes first; 0 means the service's default.
  const int16_t chart = entry->chart != 0 ? entry->chart : info->head.default_resource;
  std::string zone;
  int16_t status =
      ups_zone_lookup(*tables.resources, chart, zone_destination_of(*consignee), tables.name_address, &zone);
  if (status != 0) return status;
  answer->zone = ups_single_zone(shipper.zone_structure, request.service, request.pkg_type == 103, zone);
  const std::string city = text_of(request.consignee->city, sizeof request.consignee->city);
  const std::string state = text_of(request.consignee->state, sizeof request.consignee->state);
  answer->commitment = foundation::cmt_lookup(*tables.resources, entry->commitments, city.c_str(), state.c_str(),
                                              static_cast<int32_t>(request.consignee->zip_number));
  // Unlike ups_is_groundsaver, this also rules out a second call tag.
  answer->groundsaver = request.service == 1 && request.paytype != 2 && !request.tpb && shipper.ground_saver != 0 &&
                        !request.calltag && !request.second_calltag;
  const int16_t service = request.service;
  // Only these services have destination rules, and only when the table returned the marker value.
  // Any other commitment is final.
  if ((service == 2 || service == 3 || service == 24 || service == 25) &&
      answer->commitment == kCommitmentFromDestination) {
    status = ups_destination_commitment(*tables.resources, service, request.consignee->zip_number, city,
                                        (request.consignee->flags & 0x01) != 0, request.satdel, &answer->commitment);
    if (status != 0) return status;
  }
  return 0;
}

}  // namespace ups
