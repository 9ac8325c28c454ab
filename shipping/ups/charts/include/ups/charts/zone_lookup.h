// The zone of a destination in a zone chart (ups_zone_lookup).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/tables/address_record.h"
#include "foundation/tables/resource_access.h"
#include "ups/charts/name_address.h"

namespace ups {

inline constexpr int16_t kStatusCountryNotServed = 248;
inline constexpr int16_t kStatusDestinationNotServed = 249;
inline constexpr int16_t kStatusNoZoneChart = 286;

// What the lookup reads of the consignee's address.
struct ZoneDestination {
  int16_t country = 0;
  std::string postal;
  std::string city;
};

// The destination of an address record of either layout.
ZoneDestination zone_destination_of(const AddressRecord& consignee);

// 0 with the zone name of the column (empty for a section of a type the format does not have),
// 248 "Country not served", 249 "Destination not served", or 286 "No zone chart available" for
// an empty or damaged chart. name_address compares postal ranges; without it none matches.
[[nodiscard]] int16_t zone_lookup_in_chart(std::span<const uint8_t> chart, const ZoneDestination& destination,
                             NameAddress* name_address, std::string* zone, size_t column = 0);

// The same in the chart resource chart_id of the resource file: 286 for id 0 or no such resource.
[[nodiscard]] int16_t ups_zone_lookup(foundation::ResourceAccess& resources, int16_t chart_id, const ZoneDestination& destination,
                        NameAddress* name_address, std::string* zone);

}  // namespace ups
