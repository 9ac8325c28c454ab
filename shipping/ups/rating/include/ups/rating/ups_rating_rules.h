// The small rules of UPS rating: who may be rated by hundredweight or with GroundSaver, the
// billable weight of a package, and the percentage of an amount.
#pragma once

#include <cstdint>

#include "foundation/tables/shipper_record.h"
#include "ups/data/ups_package_record.h"

namespace ups {

inline constexpr int16_t kPayFreightCollect = 2;

// Domestic service, the shipper's hundredweight option, not service 24, not consignee billing, not
// a letter, no call tag, no hazardous materials.
bool ups_cwt_eligible(const foundation::UpsShipperRecord& shipper, const UpsPackageRecord& package);

// Ground, not freight collect, no third-party billing, the shipper's GroundSaver option, no call tag.
bool ups_is_groundsaver(const foundation::UpsShipperRecord& shipper, const UpsPackageRecord& package);

// Whole pounds (thousandths rounded up) in thousandths.
inline int32_t ups_round_up_pounds(int32_t weight) {
  return weight <= 0 ? 0 : static_cast<int32_t>((static_cast<int64_t>(weight) + 999) / 1000 * 1000);
}

// The dimensional weight in thousandths for a divisor (0 when the cube is not above 1728 cubic
// inches or the divisor is 999).
int32_t ups_dimensional_weight(const UpsPackageRecord& package, int16_t divisor);

// The billable weight in thousandths of a pound; sets or clears the dimensional-weight flag.
int32_t ups_billable_weight(const foundation::UpsShipperRecord& shipper, UpsPackageRecord& package);

// percent (hundredths of a percent) of amount, rounded, in 64 bits: (a x p + 5000) / 10000 up to
// 200000, else ((a + 50) / 100 x p + 50) / 100.
uint32_t ups_percent_of(uint32_t amount, uint32_t percent);

}  // namespace ups
