// The zone charts of the zone folder: per service key an index "<key>.IDX" that names, for ZIP
// code prefixes of the origin, the chart resource in "<key>.RSC", and the loading of the chart
// that serves an origin (zone_load_for_zip).
//
// Index lines hold at most 200 characters: characters 1-6 the chart's resource id, from
// character 13 a comma-separated list of three-digit ZIP prefixes and ranges of two joined by
// '-' (other entries are ignored). The index ends at the first line of 12 characters or less.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/resource_loading.h"

namespace ups {

// The key of a service's zone charts ("GND"), or null for a service without them.
const char* zone_service_key(int16_t service);

// "<folder>\<key>.IDX" and "<folder>\<key>.RSC".
std::string zone_index_path(const std::string& folder, const char* key);
std::string zone_charts_path(const std::string& folder, const char* key);

// The chart id of the first index line whose list holds the prefix, in the index text.
std::optional<int16_t> zone_index_find(std::string_view index_text, int prefix);

// What the loader reads of the origin.
struct ZoneOrigin {
  uint32_t zip_number = 0;  // the nine digits of its ZIP code as a number
  std::string postal;       // its postal code as written
};

// The origin of an origin table row: its standard address record without the padding (233 bytes).
ZoneOrigin zone_origin_of(const uint8_t* address);

// 1 with a copy of the chart that serves the origin's ZIP prefix for the service, or 0 with a
// message: "Service does not allow loading zone charts", "Unable to open \"%s\"", "No zone chart
// found for ZIP Code %s" (also when the index names a chart the chart file lacks), "Unable to
// log \"%s\"".
[[nodiscard]] int zone_load_for_zip(int16_t service, const ZoneOrigin& origin, const std::string& folder, foundation::ResourceFiles& files,
                      std::vector<uint8_t>* chart, std::string* message);

}  // namespace ups
