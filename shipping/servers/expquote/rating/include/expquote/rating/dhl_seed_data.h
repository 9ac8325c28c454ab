// EXPQUOTE's seed data: every table a new resource file needs for the server to start, and
// shippers with valid DHL fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/tables/resource_access.h"

namespace dhl {

struct SeedShipper {
  int16_t id;
  std::string name;
  uint16_t flags = 0;  // the DHL flags word
};

// The seeded shippers' account, system number and airbill range.
inline constexpr const char* kSeedAccount = "123356789";
inline constexpr const char* kSeedSystemNumber = "AB12";
inline constexpr const char* kSeedFirstAirbill = "0000010006";
inline constexpr const char* kSeedLastAirbill = "0000019994";

// 0, or 999 when a resource could not be written.
[[nodiscard]] int16_t dhl_seed_tables(foundation::ResourceAccess& resources, const std::vector<SeedShipper>& shippers);

}  // namespace dhl
