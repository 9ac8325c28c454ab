// The extra charges of a DHL shipment, by their ids in the shipper's charge table.
#pragma once

#include <cstdint>

namespace dhl {

inline constexpr int16_t kChargeSaturdayDelivery = 1;
inline constexpr int16_t kChargeSaturdayPickup = 2;
inline constexpr int16_t kChargeDeclaredValue = 3;  // per started 100 of declared value
inline constexpr int16_t kChargeAod = 4;
inline constexpr int16_t kChargeRemoteLetter = 7;
inline constexpr int16_t kChargeRemotePackage = 8;
inline constexpr int16_t kChargeRemotePound = 9;  // per pound above 13
inline constexpr int16_t kChargeCityLetter = 10;  // the Honolulu and Anchorage ZIP ranges
inline constexpr int16_t kChargeCityPackage = 11;
inline constexpr int16_t kChargeCityPound = 12;  // per pound above 20
inline constexpr int16_t kChargeDutiable = 13;

}  // namespace dhl
