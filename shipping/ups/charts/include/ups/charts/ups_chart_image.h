// What the UPS command handler compiles: rate chart images (kind 1), the shipper's Additional
// Charges (kind 2), discount charts (kind 3), and the keys of START that name them.
//
// Rate chart image: 32-bit DateLong in bytes 0-3; the chart name, NUL-terminated; the zone
// headings, each NUL-terminated, ended by an empty text; rows, each starting with a 16-bit word:
//   n > 0  weight break in pounds, then one 32-bit charge per zone;
//   -1     letter row: one charge per zone;
//   -2     lowest and highest pound (16-bit, highest 0 = open), one rate per zone, then one
//          minimum per zone;
//   -3     hundredweight row: tier and continue value (16-bit, 499 = a second line follows), one
//          rate per zone;
//   0      ends the rows.
// Additional Charges image: rows of 6 bytes, 16-bit charge kind and 32-bit amount in cents.
// Discount image: rows of the three structs below, without a header. All little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ups {

enum UpsChartKind : int16_t {
  kChartRate = 1,
  kChartAdditionalCharges = 2,
  kChartDiscounts = 3,
};

inline constexpr int16_t kRowEnd = 0;
inline constexpr int16_t kRowLetter = -1;
inline constexpr int16_t kRowMinimums = -2;
inline constexpr int16_t kRowTier = -3;
inline constexpr int16_t kTierContinues = 499;
inline constexpr int16_t kMaxChartPounds = 32767;

inline constexpr int16_t kChargeCod = 6;
inline constexpr int16_t kChargeHazardous = 7;
inline constexpr int16_t kChargeSaturdayDelivery = 9;

inline constexpr int16_t kAdditionalChargesChartId = 50;
inline constexpr const char* kAdditionalChargesName = "Additional Charges";
inline constexpr size_t kChartNameMax = 30;
inline constexpr size_t kDiscountCityMax = 35;

// Row permissions of a rate chart.
enum ChartRows : unsigned {
  kRowsLetter = 1,    // L: a LETTER row
  kRowsPlain = 2,     // W: weight breaks
  kRowsTiers = 4,     // T: hundredweight tiers
  kRowsMinimums = 8,  // M: per-pound rates with minimums
};

struct UpsChartKey {
  const char* key;
  int16_t kind;
  int16_t chart_id;  // 0 for discounts
  unsigned rows;
};

// The START key in any case; null when unknown.
const UpsChartKey* ups_chart_key(std::string_view key);

enum DiscountRowType : int16_t {
  kDiscountZone = 1,
  kDiscountCountry = 2,
  kDiscountCity = 3,
};

inline constexpr int32_t kDiscountWeightOpen = -1;

#pragma pack(push, 1)
struct DiscountRowHead {
  int16_t type;
  int32_t lowest_weight;   // thousandths of a pound, -1 open
  int32_t highest_weight;  // -1 open
  int16_t percent;         // 1: amount is hundredths of a percent
  int16_t of_base;         // 1: percent of the remaining base; 0: of base and accessorials
  int32_t amount;          // cents, or hundredths of a percent
};

struct ZoneDiscountRow {
  DiscountRowHead head;
  char zone_from[4];  // empty: open
  char zone_to[4];
};

struct CountryDiscountRow {
  DiscountRowHead head;
  int16_t country;
  char postal_from[11];  // empty: open
  char postal_to[11];
};

struct CityDiscountRow {
  DiscountRowHead head;
  char city[36];
};

struct ChargeRow {
  int16_t kind;
  int32_t amount;
};
#pragma pack(pop)

static_assert(sizeof(DiscountRowHead) == 18);
static_assert(sizeof(ZoneDiscountRow) == 26);
static_assert(sizeof(CountryDiscountRow) == 42);
static_assert(sizeof(CityDiscountRow) == 54);
static_assert(sizeof(ChargeRow) == 6);

}  // namespace ups
