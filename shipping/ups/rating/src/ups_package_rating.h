// What the bundle ratings share: pricing one package at a billable weight and its charges.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/tables/shipper_record.h"
#include "ups/data/ups_package_record.h"
#include "ups/rating/ups_rating.h"

namespace ups {

struct PackagePricing {
  int32_t base = 0;
  int32_t custom_discount = 0;  // standard less custom, only after a second pass
  int32_t table_discount = 0;
};

inline uint16_t clamp_u16(int64_t value) { return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, UINT16_MAX)); }
inline int32_t clamp_i32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

inline std::string zone_of(const UpsPackageRecord& package) {
  return std::string(package.zone, strnlen(package.zone, sizeof package.zone));
}

// The base charge of the package at billable (row key 0) with the custom chart's and discount
// tables' discounts over accessorial charges of accessorial; residential picks the chart.
[[nodiscard]] int16_t price_package(UpsRatingContext& context, const foundation::UpsShipperRecord& shipper,
                      const UpsPackageRecord& package, int32_t billable, int32_t accessorial, bool residential,
                      PackagePricing* out);

// The declared value units of a value in whole dollars: the first 100 dollars are free.
inline int32_t declared_value_units(int32_t declared_value) {
  return declared_value > 0 ? (declared_value - 1) / 100 : 0;
}

// The package's accessorial charges as their fields add up.
inline int64_t accessorial_sum(const UpsPackageRecord& p) {
  return int64_t{p.cod_charge} + p.declared_charge + p.aod_charge + p.calltag_charge + p.satdel_charge +
         p.satpu_charge + p.addhand_charge + p.haz_charge + p.dest_charge;
}

// BAND keeps the package's own charges as the shares documents print.
inline void store_own_shares(UpsPackageRecord& p) {
  p.stored_base = p.base_charge;
  p.stored_accessorial = p.accessorial_charges;
  p.stored_discount = p.discount;
  p.stored_total = p.total;
}

}  // namespace ups
