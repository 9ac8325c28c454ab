// The checks a DHL package passes before it joins a shipment list, in their order, and what they
// settle on the way: Saturday pickup, zone, commitment, station, arrival, remote area, dutiable.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "expquote/rating/dhl_package.h"
#include "foundation/tables/dhl_shipper_record.h"
#include "foundation/tables/service_info.h"

namespace dhl {

inline constexpr int16_t kStatusBadWeight = 44;
inline constexpr int16_t kStatusSaturdayNotServed = 37;
inline constexpr int16_t kStatusNoStation = 25;
inline constexpr int16_t kStatusUnknownService = 38;
inline constexpr int16_t kStatusPayType = 82;
inline constexpr int16_t kStatusDimensions = 86;
inline constexpr int16_t kStatusShipDate = 151;
inline constexpr int16_t kStatusPackaging = 194;
inline constexpr int16_t kStatusDeclaredValue = 216;
inline constexpr int16_t kStatusNoCountryZone = 227;
inline constexpr int16_t kStatusNotDomestic = 248;
inline constexpr int16_t kStatusThirdParty = 281;

inline constexpr int32_t kLetterLimit = 500;       // thousandths of a pound
inline constexpr int32_t kWeightLimit = 550000;
inline constexpr int32_t kDeclaredValueLimit = 250;  // whole dollars
inline constexpr int16_t kCommitmentInternational = 30000;

struct ItemEnvironment {
  const foundation::DhlShipperRecord* shipper = nullptr;
  const foundation::ServiceInfo* services = nullptr;
  std::span<const uint8_t> zone_table;                  // the shipper's 42-byte rows
  std::function<bool(uint32_t date)> is_holiday;        // the holiday list
};

// 0 with the package completed, or the first failed check's status.
[[nodiscard]] int16_t dhl_check_item(const ItemEnvironment& environment, DhlPackage& package);

// The rate zone digit of a country (and, for the USA, a postal code) in the zone table; 0 when none.
char dhl_zone_of(std::span<const uint8_t> zone_table, int16_t country, const char* postal);
// The commitment's days: those of its day class (40 and 55 one, 80 and 95 two, 120 three, 140
// four, ...); an international shipment has no commitment and counts three.
int dhl_commitment_days(int16_t commitment);
// The arrival date: the commitment's days counted on from the ship date, skipping Sundays,
// holidays and, without Saturday delivery, Saturdays. 0, or 37 when Saturday delivery is asked
// for and the day reached is not a Saturday.
[[nodiscard]] int16_t dhl_arrival(const ItemEnvironment& environment, uint32_t ship_date, int16_t commitment,
                                  bool saturday_delivery, uint32_t* arrive);

}  // namespace dhl
