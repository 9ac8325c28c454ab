// Bounded readers of the images the UPS handler compiles (ups_chart_image.h), for rating and
// documents: a damaged image reads as nothing, never past its end.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ups/charts/ups_chart_image.h"

namespace ups {

struct UpsRateRow {
  int16_t key = 0;     // > 0 weight break in pounds, or kRowLetter, kRowMinimums, kRowTier
  int16_t first = 0;   // minimums: lowest pound; tiers: the tier
  int16_t second = 0;  // minimums: highest pound (0 open); tiers: the continue value
  std::vector<int32_t> rates;     // one per zone
  std::vector<int32_t> minimums;  // minimums rows only
};

struct UpsRateChart {
  uint32_t date = 0;  // DateLong
  std::string name;
  std::vector<std::string> zones;
  std::vector<UpsRateRow> rows;
};

// Nothing for an image cut short, without zones, or with a row word the format does not have.
std::optional<UpsRateChart> ups_rate_chart_read(std::span<const uint8_t> image);

// The rows of an Additional Charges image; nothing when it is not a whole number of rows.
std::optional<std::vector<ChargeRow>> ups_charge_rows_read(std::span<const uint8_t> image);

struct UpsDiscountRow {
  DiscountRowHead head{};
  std::string zone_from, zone_to;      // zone rows
  int16_t country = 0;                 // country rows
  std::string postal_from, postal_to;  // country rows
  std::string city;                    // city rows
};

// Nothing for a row of an unknown type or one cut short.
std::optional<std::vector<UpsDiscountRow>> ups_discount_rows_read(std::span<const uint8_t> image);

}  // namespace ups
