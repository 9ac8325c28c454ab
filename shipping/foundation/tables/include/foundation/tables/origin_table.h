// The origin table (resource -2): the places a carrier's shipments leave from, each with the
// services it offers there.
//
// The resource: 16-bit spare, 16-bit count, then entries of 280 + 20n bytes: OriginHead and n
// OriginService rows. The head's fields leave 10 bytes between the address record and the
// service count; the flags take the first two of them as a 16-bit word (bit 0 USER, as every
// other flags word of these tables), and the 8 after it are kept as read.
//
// An origin service names the resources of its delivery-commitment tables (kinds 1, 2, 3: the
// first holds the 16-bit default code) and its zone chart. Statuses: 147 "Invalid origin",
// 38 "Invalid service", 3 a required item missing, 343 "Invalid origin name", 344 "Duplicate
// origin", 227 "Invalid country", 345 "Origin is being used".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/service_info.h"
#include "foundation/tables/shipper_table.h"

struct TokenList;

namespace foundation {

inline constexpr int16_t kOriginResource = -2;
inline constexpr size_t kOriginAddressSize = 233;
inline constexpr size_t kStandardAddressSize = 235;  // the record with its 2 bytes of padding
inline constexpr int16_t kOriginCountry = 998;  // the only country an origin may lie in

#pragma pack(push, 1)
struct OriginHead {
  int16_t length;
  int16_t id;
  char name[31];
  uint8_t address[kOriginAddressSize];  // the standard address record without its padding
  uint16_t flags;
  uint8_t reserved[8];
  int16_t service_count;
};
struct OriginService {
  int16_t service;
  int16_t commitments[3];  // resource ids of the kind 1, 2 and 3 commitment tables
  int16_t chart;           // the zone chart's resource
  uint16_t flags;          // bit 0: a chart of this origin's own
  uint8_t spare[8];
};
#pragma pack(pop)
static_assert(sizeof(OriginHead) == 280);
static_assert(offsetof(OriginHead, address) == 35);
static_assert(offsetof(OriginHead, flags) == 268);
static_assert(offsetof(OriginHead, service_count) == 278);
static_assert(sizeof(OriginService) == 20);

inline constexpr uint16_t kOriginUser = 0x0001;

struct Origin {
  OriginHead head;
  std::vector<OriginService> services;
  std::string name() const;
  int16_t country() const;  // of the address record
};

struct OriginTable {
  uint16_t spare = 0;
  std::vector<Origin> origins;
};

// Reads resource -2; false when absent or when an entry's length is not 280 + 20n within the
// resource.
[[nodiscard]] bool shp_load_origins(ResourceAccess& resources, OriginTable* table);
[[nodiscard]] bool shp_save_origins(ResourceAccess& resources, const OriginTable& table);
void shp_free_origins(OriginTable* table);

[[nodiscard]] int16_t shp_find_origin(OriginTable* table, int16_t id, Origin** origin);
[[nodiscard]] int16_t shp_find_origin_service(Origin* origin, int16_t service, OriginService** entry);

// 196 COUNT, then per origin 118 ID, 119 NAME, 424 ORIGINNA, 301 USER. The address record
// travels in the name and address library's token form.
[[nodiscard]] int16_t shp_enum_origins(const OriginTable* table, TokenList* reply);
// Adds the origin of 119 NAME and 424 ORIGINNA with every service of its country, each with
// three new commitment tables; the table is saved.
[[nodiscard]] int16_t shp_add_origin(OriginTable* table, ResourceAccess& resources, const ServiceInfo& services,
                       TokenList* request);
// Deletes the origin of 58 ORIGIN and its services' commitment tables unless an in-use shipper
// leaves from it; the table is saved.
[[nodiscard]] int16_t shp_delete_origin(OriginTable* table, ResourceAccess& resources, const ShipperTable* shippers,
                          TokenList* request);

// After an update of the resource file: each origin keeps the services the new service
// information still offers for its country (a shared chart follows the new information), gains
// the newly offered ones with new commitment tables, and loses the others with their tables. The
// table is saved into the new file.
[[nodiscard]] int16_t shp_carry_origins(OriginTable* table, const ServiceInfo& services, ResourceAccess& resources);

// The services of one origin (58 ORIGIN, else the request's shipper's origin), or with 8 LIST
// all services: per service 118 ID, 52 SYMBOL, 119 NAME, 330 COUNTRY, then the callback. A
// carrier that keeps no origin table (origins null) offers every service from everywhere: all
// are listed. 58 when the service information is not loaded.
using ServiceEnumCallback = std::function<void(TokenList* reply, const ServiceEntry& service)>;
[[nodiscard]] int16_t shp_enum_services(TokenList* request, TokenList* reply, const ServiceInfo* services, OriginTable* origins,
                          const ShipperTable* shippers, const ServiceEnumCallback& callback);

}  // namespace foundation
