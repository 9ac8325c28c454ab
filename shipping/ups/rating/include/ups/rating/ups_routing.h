// Routing a UPS package: the shipper's origin and its service, the zone (with the shipper's
// single-zone choices), the delivery commitment and the GroundSaver and same-state answers.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/tables/address_record.h"
#include "foundation/tables/origin_table.h"
#include "foundation/tables/resource_access.h"
#include "foundation/tables/service_info.h"
#include "foundation/tables/shipper_record.h"
#include "ups/charts/name_address.h"

namespace ups {

inline constexpr int16_t kStatusInvalidOrigin = 147;
inline constexpr int16_t kStatusSaturdayNotServed = 37;
inline constexpr int16_t kCommitmentFromDestination = 30000;
inline constexpr int16_t kDestinationTableResource = 7;
inline constexpr int16_t kDestinationCityResource = 8;

struct RoutingTables {
  foundation::ResourceAccess* resources = nullptr;
  foundation::OriginTable* origins = nullptr;
  const foundation::ServiceInfo* services = nullptr;
  NameAddress* name_address = nullptr;
  // Whether two address records lie in one state; the name and address library by default.
  int16_t (*same_state)(const AddressRecord* first, const AddressRecord* second) = nullptr;
};

// The rate server's own tables.
RoutingTables ups_server_routing_tables();

struct RouteRequest {
  const foundation::UpsShipperRecord* shipper = nullptr;
  const StandardAddressRecord* consignee = nullptr;
  int16_t service = 0;
  int16_t pkg_type = 0;
  int16_t paytype = 1;
  bool tpb = false;
  bool calltag = false;
  bool second_calltag = false;
  bool satdel = false;
};

struct RouteAnswer {
  std::string zone;
  int16_t commitment = 0;
  bool groundsaver = false;
  bool same_state = false;
};

// 0, 147, 38, the zone lookup's status, 249 or 37.
[[nodiscard]] int16_t ups_route_package(const RoutingTables& tables, const RouteRequest& request, RouteAnswer* answer);

// The zone name after the shipper's single-zone choice for the service and packaging.
std::string ups_single_zone(uint16_t zone_structure, int16_t service, bool letter, const std::string& zone);

// The commitment of services 2, 3, 24 and 25 from the destination tables: 0 or 249 or 37.
[[nodiscard]] int16_t ups_destination_commitment(foundation::ResourceAccess& resources, int16_t service, uint32_t zip_number,
                                   const std::string& city, bool residential, bool satdel, int16_t* commitment);

}  // namespace ups
