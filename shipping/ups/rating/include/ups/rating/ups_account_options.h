// The options of a UPS shipper record as the rating and item code asks them.
#pragma once

#include <cstdint>

#include "foundation/tables/shipper_record.h"

namespace ups {

inline constexpr uint16_t kOptionHundredweight = 0x0001;  // options word at 308
inline constexpr uint16_t kOptionWaybill = 0x0002;
inline constexpr uint16_t kZonePld = 0x0200;               // zone structure word at 385: byte 386 bit 1
inline constexpr uint16_t kZonePowerOfAttorney = 0x0400;   // byte 386 bit 2

inline bool ups_shipper_cwt(const foundation::UpsShipperRecord& s) { return (s.options & kOptionHundredweight) != 0; }
inline bool ups_shipper_waybill(const foundation::UpsShipperRecord& s) { return (s.options & kOptionWaybill) != 0; }
inline bool ups_shipper_pld(const foundation::UpsShipperRecord& s) { return (s.zone_structure & kZonePld) != 0; }
inline bool ups_shipper_poa(const foundation::UpsShipperRecord& s) {
  return (s.zone_structure & kZonePowerOfAttorney) != 0;
}

}  // namespace ups
