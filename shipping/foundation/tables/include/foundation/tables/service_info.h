// The service information of a carrier (resource -1): the services it offers, read at start-up.
//
// The resource: 16-bit version (2 is required), 16-bit count, then entries of their own length:
// ServiceInfoHead followed by carrier data (the UPS server's entries are 58 bytes, with the
// hundredweight class at 54 and the minimum weight at 56).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/tables/resource_access.h"

struct TokenList;

namespace foundation {

inline constexpr int16_t kServiceInfoResource = -1;
inline constexpr int16_t kServiceInfoVersion = 2;

#pragma pack(push, 1)
struct ServiceInfoHead {
  int16_t length;
  int16_t id;
  char symbol[11];  // sent as 52 SYMBOL
  char name[31];    // sent as 119 NAME
  int16_t country;  // sent as 330 COUNTRY
  int16_t default_value;     // what a new origin's first commitment table holds
  uint16_t flags;            // bit 0: each origin has a zone chart of its own
  int16_t default_resource;  // the chart every origin uses while bit 0 is clear
};
#pragma pack(pop)
static_assert(sizeof(ServiceInfoHead) == 54);
static_assert(offsetof(ServiceInfoHead, name) == 15);
static_assert(offsetof(ServiceInfoHead, country) == 46);

inline constexpr uint16_t kServiceOwnChart = 0x0001;

struct ServiceEntry {
  ServiceInfoHead head;
  std::vector<uint8_t> bytes;  // the whole entry
  std::string symbol() const;
  std::string name() const;
};

struct ServiceInfo {
  bool loaded = false;  // read from the resource file, and not freed since
  int16_t version = 0;
  std::vector<ServiceEntry> entries;
  const ServiceEntry* find(int16_t id) const;
};

// Reads resource -1; false when absent, or when an entry's length is shorter than its head or
// runs past the resource.
[[nodiscard]] bool shp_load_service_info(ResourceAccess& resources, ServiceInfo* info);
// 1, or 0 with "Service information in resource is out of date." in message when the version is
// not 2 (or the information could not be read).
[[nodiscard]] int shp_check_service_info(const ServiceInfo* info, char* message, size_t size);
void shp_free_service_info(ServiceInfo* info);

// 0, or 38 "Invalid service".
[[nodiscard]] int16_t shp_service_name(const ServiceInfo* info, int16_t id, std::string* name);
int16_t shp_service_known(const ServiceInfo* info, int16_t id);

}  // namespace foundation
