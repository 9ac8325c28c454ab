// The shipper record a UPS day document keeps: a copy of the host table's row whose texts are
// ended within their fields, so that a row of the resource file without a terminator never makes
// a line read past its field.
#pragma once

#include <cstdint>

#include "foundation/tables/shipper_record.h"

namespace pkgroll {

foundation::UpsShipperRecord copy_shipper(const uint8_t* record);

}  // namespace pkgroll
