// The standard DHL rates: rate tables kept as resources, the billable weight and the rate of a
// shipment by its zone and weight.
//
// A rate table: 16-bit name count and row count, the names (8 bytes each), then rows of a 32-bit
// weight break in whole pounds and one 32-bit value in cents per name. A row whose break is -3
// charges its value per pound above the previous row's break on top of that row's value; one
// whose break is -4 charges its value times the weight. The names are the rate zones' digits.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dhl {

inline constexpr int16_t kDomesticRates = 5;       // USA by weight up to 100 lb
inline constexpr int16_t kHeavyRates = 6;          // letters (row 1), the non-document surcharge (row 2),
                                                   // per pound above 100 lb (rows 3 to 5)
inline constexpr int16_t kInternationalRates = 10;  // worldwide by weight up to 100 lb
inline constexpr int32_t kBreakPerPoundAbove = -3;
inline constexpr int32_t kBreakTimesWeight = -4;

struct RateRow {
  int32_t weight_break;
  std::vector<int32_t> values;
};

struct RateTable {
  std::vector<std::string> names;
  std::vector<RateRow> rows;
};

// Reads a table; nothing when the bytes do not hold one together.
std::optional<RateTable> dhl_parse_rate_table(std::span<const uint8_t> bytes);
std::vector<uint8_t> dhl_rate_table_bytes(const RateTable& table);

// The value of the first row that covers the weight in the column of the zone; nothing when the
// zone has no column or no row covers the weight.
std::optional<int32_t> dhl_table_rate(const RateTable& table, char zone, int32_t pounds);
// The value of row n (from 1) in the zone's column, as that row charges for the weight.
std::optional<int32_t> dhl_table_row_rate(const RateTable& table, size_t row, char zone, int32_t pounds);

// The divisor of the dimensional weight: 194 for the USA and countries 224 and 269, else 166.
int32_t dhl_dim_divisor(int16_t country);
// ceil(length x width x height / divisor) in whole pounds; 0 without dimensions.
int32_t dhl_dim_weight(uint16_t length, uint16_t width, uint16_t height, int16_t country);
// Whole pounds of a weight in thousandths, rounded up.
int32_t dhl_whole_pounds(int32_t thousandths);

struct RateQuery {
  int16_t service = 0;
  bool letter = false;
  bool documents = false;
  char zone = '1';
  int32_t pounds = 0;  // billable
};

struct StandardRates {
  RateTable domestic, heavy, international;
};

// The standard rate in cents, before the discount; nothing when the tables have none.
std::optional<int32_t> dhl_standard_rate(const StandardRates& rates, const RateQuery& query);

}  // namespace dhl
