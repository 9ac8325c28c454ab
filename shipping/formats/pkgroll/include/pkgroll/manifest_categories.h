// The service categories of the UPS manifests: every listed package falls into one of fourteen,
// by its service and, for some services, by whether it is a letter. Each category names the rate
// chart of the standard and of the hundredweight manifest and, for some, the bit of the shipper's
// zone structure that says its rates are single-zone.
#pragma once

#include <cstdint>

#include "foundation/tables/shipper_record.h"

namespace pkgroll {

inline constexpr int kCategoryCount = 14;

struct ManifestCategory {
  const char* name;
  int16_t standard_chart;
  int16_t cwt_chart;  // 0: none
  uint16_t zone_bit;  // in the shipper's zone structure (bytes 385 and 386); 0: none
};

extern const ManifestCategory kManifestCategories[kCategoryCount];

// The category of a package, or -1 for a service that has none.
int manifest_category(int16_t service, int16_t packaging);

// Whether the shipper's zone structure marks the category single-zone.
bool manifest_single_zones(const foundation::UpsShipperRecord& shipper, const ManifestCategory& category);

}  // namespace pkgroll
