// Seed data of PKGQUOTE's resource file beyond the charts: the tables the carrier ships and a
// site sets up, which this system has no source for. Written consistently, so that the program
// starts from them: the service information, an origin in Atlanta with its services' commitment
// tables, the shipper table (one 420-byte record per shipper of the shipping server, each with
// its control record and hundredweight table), the switch table, the holidays, the destination
// and city tables, the Additional Charges and the standard rate charts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/tables/resource_access.h"
#include "ups/charts/chart_log.h"

namespace ups {

inline constexpr int16_t kSeedOrigin = 1;
inline constexpr int16_t kDestinationTable = 7;
inline constexpr int16_t kCityTable = 8;
inline constexpr size_t kDestinationRowSize = 6;
inline constexpr size_t kCityRowSize = 27;

struct SeedShipper {
  int16_t id;
  std::string name;  // as the shipping server's ENUM SHIPPER gives it; at most 24 characters
};

// Every table, then the rate charts of the chart source file: 0, or 342 (a chart did not
// compile, the reasons in the log) or 999 (a table could not be stored).
[[nodiscard]] int16_t seed_server_tables(foundation::ResourceAccess& resources, const std::vector<SeedShipper>& shippers,
                           const char* chart_source_path, const ChartLog& log);

// Old-style discount rows for the shipper at index (0 the first), as a site from before
// discount charts has them: false when the shipper is not there or a resource cannot be stored.
[[nodiscard]] bool seed_old_discounts(foundation::ResourceAccess& resources, size_t index);

// The shipper table in the older 381-byte layout, whose last word (at 379) held the zone
// structure, each shipper with single zones for Next Day Air letters: false when it cannot be
// stored.
bool seed_381_byte_shippers(foundation::ResourceAccess& resources);

}  // namespace ups
