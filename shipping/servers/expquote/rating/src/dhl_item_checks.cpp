/*
 * Decides whether one package can be shipped and derives what rating needs from it: zone,
 * commitment, destination station, arrival date and class letter. dhl_check_item runs the checks
 * in a fixed order and returns the first status that is not 0, so a refused package may already
 * carry some derived fields. The domestic or international check runs before dhl_arrival because
 * it sets the commitment from which the arrival is counted. Tables, shipper and holiday test come
 * in through ItemEnvironment, and nothing is kept between calls.
 */
#include "expquote/rating/dhl_item_checks.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "expquote/tables/dhl_stations.h"
#include "foundation/base/date.h"
#include "foundation/tables/commitment_table.h"

namespace dhl {
namespace {

// Row layout as dhl_zone_of reads it: the country in bytes 0 and 1, the first postal code from 18,
// the last from 29 (11 bytes each) and the zone letter at 40.
constexpr size_t kZoneRowSize = 42;
constexpr int16_t kPayShipper = 1;
constexpr int16_t kPayOther = 6;
constexpr int kSunday = 1;
constexpr int kSaturday = 7;

int day_of_week(uint32_t date) {
  foundation::DateRec rec{};
  foundation::date_from_long(date, &rec);
  return rec.day_of_week;
}

bool packaging_known(int16_t packaging) {
  return packaging == kPackagingCustom || (packaging >= kPackagingPak && packaging <= kPackagingLetter);
}

long zip_of(const char* postal) {
  // The -1 for a short code falls in none of the city ranges; a ZIP+4 is judged by its first five
  // digits.
  if (std::strlen(postal) < 5) return -1;
  return std::strtol(std::string(postal, 5).c_str(), nullptr, 10);
}

// Honolulu and Anchorage, where the remote-area charges are the city ones.
bool in_city_ranges(const char* postal) {
  const long zip = zip_of(postal);
  return (zip >= 96813 && zip <= 96822) || (zip >= 96825 && zip <= 96826) || (zip >= 99500 && zip <= 99524);
}

// The commitment of the ZIP's day flag: one day (by noon when early), two days, three days; a
// ZIP the flag table does not list (flag 0) gets four.
int16_t commitment_of(uint16_t flags) {
  const bool early = flags & kEarlyFlag;
  switch (flags & kDayFlags) {
    case 1:
      return early ? 40 : 55;
    case 2:
      return early ? 80 : 95;
    case 3:
      return 120;
    default:
      return 140;
  }
}

int16_t check_domestic(const ItemEnvironment& environment, DhlPackage& package) {
  foundation::DhlPackageRecord& r = package.record;
  const bool custom = environment.shipper->flags & foundation::kDhlCustomRates;
  // Country 0 passes as the USA.
  if (r.consignee.country_id != kCountryUsa && r.consignee.country_id != 0) return kStatusNotDomestic;
  // With custom rates the standard zone table is not consulted, so a ZIP it does not list is no
  // reason to refuse; extra.zone stays as it came.
  if (!custom) {
    package.extra.zone = dhl_zone_of(environment.zone_table, kCountryUsa, r.consignee.postal);
    if (package.extra.zone == 0) return kStatusNotDomestic;
  }
  const uint16_t flags = dhl_zip_flags(r.consignee.postal);
  package.extra.commitment = commitment_of(flags);
  if (r.saturday_delivery && !(flags & kSaturdayFlag)) return kStatusSaturdayNotServed;
  const Station station = dhl_station_of(r.consignee.postal);
  if (station.code.empty()) return kStatusNoStation;
  // Clearing first and copying at most one byte less than the field keeps the code
  // zero-terminated.
  std::memset(r.destination, 0, sizeof r.destination);
  std::memcpy(r.destination, station.code.data(), std::min(station.code.size(), sizeof r.destination - 1));
  // The city ranges win over the state: in AK, 99501 gives 2 and 99701 gives 1. Other states give
  // 0 outside the ranges.
  const bool remote = std::strcmp(r.consignee.state, "AK") == 0 || std::strcmp(r.consignee.state, "HI") == 0;
  package.extra.remote = in_city_ranges(r.consignee.postal) ? 2 : remote ? 1 : 0;
  return 0;
}

int16_t check_international(const ItemEnvironment& environment, DhlPackage& package) {
  foundation::DhlPackageRecord& r = package.record;
  package.extra.zone = dhl_zone_of(environment.zone_table, r.consignee.country_id, "");
  if (package.extra.zone == 0) return kStatusNoCountryZone;
  package.extra.commitment = kCommitmentInternational;
  // The destination comes from the package's own apt field here, not from the station lookup, so
  // an empty one cannot be routed.
  if (package.extra.apt[0] == 0) return kStatusNoStation;
  std::memset(r.destination, 0, sizeof r.destination);
  std::memcpy(r.destination, package.extra.apt, 3);
  return 0;
}

}  // namespace

// Walks forward from the ship date, counting days on which delivery is possible. A two-day
// commitment shipped on a Friday skips Saturday and Sunday and arrives on Tuesday, holidays aside.
// *arrive is written only on success.
int16_t dhl_arrival(const ItemEnvironment& environment, uint32_t ship_date, int16_t commitment,
                    bool saturday_delivery, uint32_t* arrive) {
  uint32_t day = ship_date;
  for (int left = dhl_commitment_days(commitment); left > 0;) {
    day = foundation::date_add_days(day, 1);
    const int weekday = day_of_week(day);
    if (weekday == kSunday || (weekday == kSaturday && !saturday_delivery)) continue;
    if (environment.is_holiday && environment.is_holiday(day)) continue;
    --left;
  }
  // Saturday delivery makes Saturday a countable day, but the count must also end on it: one day
  // from Friday passes, two days end on Monday and are refused.
  if (saturday_delivery && day_of_week(day) != kSaturday) return kStatusSaturdayNotServed;
  *arrive = day;
  return 0;
}

char dhl_zone_of(std::span<const uint8_t> zone_table, int16_t country, const char* postal) {
  for (size_t at = 0; at + kZoneRowSize <= zone_table.size(); at += kZoneRowSize) {
    const uint8_t* row = zone_table.data() + at;
    int16_t row_country = 0;
    std::memcpy(&row_country, row, 2);
    if (row_country != country) continue;
    const char* start = reinterpret_cast<const char*>(row + 18);
    const char* end = reinterpret_cast<const char*>(row + 29);
    // For other countries the first row with the country's number decides and the postal code is
    // ignored.
    if (country == kCountryUsa) {
      // Comparing only as far as the bound's length keeps 96813-1234 within an upper bound of
      // 96813.
      const size_t length = strnlen(start, 11);
      if (std::strncmp(postal, start, length) < 0 || std::strncmp(postal, end, strnlen(end, 11)) > 0) continue;
    }
    return static_cast<char>(row[40]);
  }
  return 0;
}

int dhl_commitment_days(int16_t commitment) {
  if (commitment == kCommitmentInternational) return 3;
  return foundation::cmt_class_and_time(commitment, nullptr);
}

int16_t dhl_check_item(const ItemEnvironment& environment, DhlPackage& package) {
  foundation::DhlPackageRecord& r = package.record;
  DhlPackageExtra& x = package.extra;
  // A zero date is not handed to the calendar; the next test refuses it.
  const int weekday = r.ship_date != 0 ? day_of_week(r.ship_date) : 0;
  if (r.ship_date == 0 || weekday == kSunday || (environment.is_holiday && environment.is_holiday(r.ship_date))) {
    return kStatusShipDate;
  }
  r.saturday_pickup = weekday == kSaturday ? 1 : 0;
  if (x.pay_type == 0) x.pay_type = kPayShipper;
  if (x.pay_type != kPayShipper && x.pay_type != kPayOther) return kStatusPayType;
  if (x.tpb) return kStatusThirdParty;
  if (!packaging_known(r.packaging)) return kStatusPackaging;
  const bool letter = r.packaging == kPackagingLetter;
  // Only the upper limit applies to a letter, so one with weight 0 passes; other packaging needs a
  // positive weight.
  if (letter ? r.weight > kLetterLimit : (r.weight <= 0 || r.weight > kWeightLimit)) return kStatusBadWeight;
  if (environment.services == nullptr || foundation::shp_service_known(environment.services, r.service) != 0) {
    return kStatusUnknownService;
  }
  const int16_t routed = r.service == kServiceDomestic ? check_domestic(environment, package)
                                                       : check_international(environment, package);
  if (routed != 0) return routed;
  // Dimensions come all three or not at all; a partial set could not give a volume.
  const int given = (r.length != 0) + (r.width != 0) + (r.height != 0);
  if (given != 0 && given != 3) return kStatusDimensions;
  if (given == 0 && (environment.shipper->flags & foundation::kDhlDimensionalRating) &&
      r.packaging == kPackagingCustom) {
    return kStatusDimensions;
  }
  if (int16_t status = dhl_arrival(environment, r.ship_date, x.commitment, r.saturday_delivery != 0, &x.arrive);
      status != 0) {
    return status;
  }
  if (r.declared_value > kDeclaredValueLimit) return kStatusDeclaredValue;
  // Set only when the shipper pays for a non-domestic package that is neither a letter nor
  // documents.
  x.dutiable = x.pay_type == kPayShipper && !letter && r.service != kServiceDomestic && !r.documents ? 1 : 0;
  // The letter test comes first, so a domestic letter is X and not D.
  x.class_letter = letter ? 'X' : (r.service == kServiceDomestic || r.documents) ? 'D' : 'W';
  r.piece_listing = (environment.shipper->flags & foundation::kDhlDomesticLabel) ? 1 : 0;
  return 0;
}

}  // namespace dhl
