// Additional charges by kind: the shipper's own Additional Charges chart when it loaded one, else
// the program's charge table (resource 50) by kind, service and quantity.
#pragma once

#include <cstdint>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/shipper_record.h"

namespace ups {

enum UpsChargeKind : int16_t {
  kChargeAod = 1,
  kChargeAodSignature = 3,
  kChargeCallTag = 4,
  kChargeKindCod = 6,
  kChargeHazardousGround = 7,
  kChargeDeclaredValueUnit = 8,
  kChargeKindSaturdayDelivery = 9,
  kChargeHazardousAir = 11,
  kChargeSaturdayPickup = 12,
  kChargeAdditionalHandling = 13,
  kChargeDestinationPound = 15,
  kChargeEarlyAm = 16,
  kChargeDestinationMinimum = 17,
};

// The amount in cents; 0 when nothing applies.
int32_t ups_additional_charge(foundation::ResourceAccess& resources, const foundation::UpsShipperRecord& shipper,
                              int16_t kind, int16_t service, int32_t quantity = 1);

}  // namespace ups
