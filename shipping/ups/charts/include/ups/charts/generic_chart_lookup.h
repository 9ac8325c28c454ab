// Lookups in charts of the generic format, for the family's other rate servers. Results are
// statuses of the error-message table: 0 with the amount, 340 "Rate File not loaded" without a
// chart, 198 "Invalid Rate File" for a damaged one, 36 "Invalid rate" when nothing applies,
// 124 "Unexpected zone", 44 "Invalid weight", 22 and 152 beyond a maximum.
//
// Amounts keep the chart's scale (hundredths); quantities are in the scale of the values they
// are compared with (declared values in hundredths, counts and pounds whole).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ups {

inline constexpr int16_t kStatusInvalidRate = 36;
inline constexpr int16_t kStatusInvalidWeight = 44;
inline constexpr int16_t kStatusCodLimit = 22;
inline constexpr int16_t kStatusUnexpectedZone = 124;
inline constexpr int16_t kStatusInsuranceLimit = 152;
inline constexpr int16_t kStatusInvalidRateFile = 198;
inline constexpr int16_t kStatusRateFileNotLoaded = 340;

struct CodeQuery {
  int32_t code = 0;       // GenericCode
  std::string zone;       // for codes with one value per zone
  int64_t quantity = 0;   // for the codes that compute
  bool metro = false;     // METRO: the metro rate, else the other
};

// The value of the first code row with the code: one-value codes answer it, zone codes their
// zone's value, and DVMIN, CODBUNDLE, INS, COD, OFFSHORE, WEEKEND and METRO compute from the
// quantity.
[[nodiscard]] int16_t rate_chart_code_value(std::span<const uint8_t> chart, const CodeQuery& query, int32_t* amount);

// The charge for a weight (thousandths, in the chart's unit) to a zone: the first weight row at
// or above the weight; above a row that ADDL or CWT follows, that row's rule.
[[nodiscard]] int16_t rate_chart_weight_charge(std::span<const uint8_t> chart, const std::string& zone, int32_t weight,
                                 int32_t* charge);

}  // namespace ups
