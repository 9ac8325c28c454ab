// Looking a charge up in the rate charts: the standard chart of a service (the program's resource
// of that chart id) and the shipper's own chart of the same id, which either replaces it (BOOK)
// or is a second, custom rate that may not exceed the standard one.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/shipper_record.h"
#include "ups/charts/ups_chart_table.h"

namespace ups {

inline constexpr int16_t kStatusInvalidWeight = 44;
inline constexpr int16_t kStatusUnexpectedZone = 124;
inline constexpr int16_t kStatusCustomAboveStandard = 350;
inline constexpr int32_t kNoCustomCharge = -1;

// The chart id of a service: hundredweight (row key non-zero), residential ground, or the plain
// chart; 0 for a service without charts.
int16_t ups_rate_chart_id(int16_t service, bool hundredweight, bool residential);

// The resource an entry names (0: the chart id itself).
inline int16_t ups_chart_entry_resource(const UpsChartEntry& entry, int16_t chart_id) {
  return entry.resource != 0 ? entry.resource : chart_id;
}

struct RateLookup {
  int32_t standard = 0;
  int32_t standard_second = 0;
  int32_t custom = kNoCustomCharge;  // set only by a second pass over a shipper's chart
  int32_t custom_second = kNoCustomCharge;
};

// 0, 38 (no chart for the service), 44 (no row covers the weight, or a damaged or missing chart),
// 124 (the zone is not among the chart's headings) or 350.
[[nodiscard]] int16_t rate_chart_lookup(foundation::ResourceAccess& resources, const foundation::UpsShipperRecord& shipper,
                          RateLookup* out, int32_t billable_weight, int16_t row_key, const std::string& zone,
                          int16_t service, int16_t pkg_type, bool residential);

}  // namespace ups
