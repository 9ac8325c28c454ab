/*
 * Answers price questions from a compiled chart image: the amount of a code, or the charge for a
 * weight in a zone. Both entry points decode the whole image on each call and return a status,
 * writing the result when that status is 0. Code amounts are either stored values or, for some
 * codes, the outcome of a formula in computed(). Arithmetic runs in 64 bits and is clamped to 32
 * bits at the end.
 */
#include "ups/charts/generic_chart_lookup.h"

#include <algorithm>
#include <optional>

#include "ups/charts/generic_chart_format.h"

namespace ups {
namespace {

// Rounds up, and gives 0 when a is zero or negative; b must be positive. ceil_div(2001, 1000) is
// 3.
int64_t ceil_div(int64_t a, int64_t b) { return a <= 0 ? 0 : (a + b - 1) / b; }

int32_t clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Returns -1 for a code without a formula, which tells the caller to use the stored value; it is
// not a status to pass on. The fixed indexes hold because the reader sizes a code row by the
// table.
int16_t computed(const GenericRow& row, const CodeQuery& q, int64_t* out) {
  const std::vector<int32_t>& v = row.values;
  switch (row.key) {
    case kGenericDvMin:  // free amount, unit, fee, minimum
      // The fee covers the whole quantity, not just the part above the free amount. With 10000,
      // 10000, 90, 270, a quantity of 15000 makes 2 units or 180, which the minimum raises to 270;
      // 45000 makes 5 units or 450.
      if (v[1] <= 0) return kStatusInvalidRateFile;
      *out = q.quantity <= v[0] ? 0 : std::max<int64_t>(ceil_div(q.quantity, v[1]) * v[2], v[3]);
      return 0;
    case kGenericCodBundle:  // base, unit, fee, maximum
      if (v[1] <= 0) return kStatusInvalidRateFile;
      if (q.quantity > v[3]) return kStatusCodLimit;
      *out = v[0] + (q.quantity > v[1] ? ceil_div(q.quantity - 1, v[1]) * v[2] : 0);
      return 0;
    case kGenericIns:  // free amount, unit, fee, maximum
      // Here the part above the free amount is charged. With free amount 10000, unit 10000 and fee
      // 90, a quantity of 25000 leaves 15000, which is 2 units or 180.
      if (v[1] <= 0) return kStatusInvalidRateFile;
      if (q.quantity > v[3]) return kStatusInsuranceLimit;
      *out = q.quantity <= v[0] ? 0 : ceil_div(q.quantity - v[0], v[1]) * v[2];
      return 0;
    case kGenericCod:  // fee, maximum
      if (q.quantity > v[1]) return kStatusCodLimit;
      *out = v[0];
      return 0;
    case kGenericOffshore:
    case kGenericWeekend:  // rate, minimum
      *out = std::max<int64_t>(int64_t{v[0]} * q.quantity, v[1]);
      return 0;
    case kGenericMetro:  // metro rate, other rate, minimum
      *out = std::max<int64_t>(int64_t{q.metro ? v[0] : v[1]} * q.quantity, v[2]);
      return 0;
    default: return -1;
  }
}

}  // namespace

int16_t rate_chart_code_value(std::span<const uint8_t> chart, const CodeQuery& query, int32_t* amount) {
  if (chart.empty()) return kStatusRateFileNotLoaded;
  std::optional<GenericChart> read = generic_chart_read(chart);
  if (!read) return kStatusInvalidRateFile;
  for (const GenericRow& row : read->rows) {
    // The first row with the code decides; later duplicates are not looked at.
    if (row.key != query.code) continue;
    int64_t value = 0;
    int16_t status = computed(row, query, &value);
    if (status == -1) {
      if (generic_code_info(row.key)->values == 0) {
        std::optional<size_t> column = read->zone_column(query.zone);
        if (!column) return kStatusUnexpectedZone;
        value = row.values[*column];
      } else {
        value = row.values[0];
      }
      status = 0;
    }
    if (status == 0) *amount = clamp32(value);
    return status;
  }
  return kStatusInvalidRate;
}

int16_t rate_chart_weight_charge(std::span<const uint8_t> chart, const std::string& zone, int32_t weight,
                                 int32_t* charge) {
  if (chart.empty()) return kStatusRateFileNotLoaded;
  std::optional<GenericChart> read = generic_chart_read(chart);
  if (!read) return kStatusInvalidRateFile;
  std::optional<size_t> column = read->zone_column(zone);
  if (!column) return kStatusUnexpectedZone;
  // Weights are in thousandths, and a started pound counts in full: 152300 gives 153.
  const int64_t pounds = ceil_div(weight, 1000);
  const std::vector<GenericRow>& rows = read->rows;
  bool any_weight = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].key < 0) continue;
    any_weight = true;
    const int32_t break_weight = rows[i].key;
    const int64_t break_charge = rows[i].values[*column];
    // The first break that reaches the weight wins, so weight rows have to be in ascending order.
    if (weight <= break_weight) {
      *charge = clamp32(break_charge);
      return 0;
    }
    // Past the break, each further pound adds the zone's extra charge. With break 150000 at 5000
    // and 40 per extra pound, weight 152300 costs 5000 + (153 - 150) * 40 = 5120. The search ends
    // here, so later weight rows do not apply.
    if (i + 1 < rows.size() && rows[i + 1].key == kGenericAddl) {
      *charge = clamp32(break_charge + (pounds - ceil_div(break_weight, 1000)) * rows[i + 1].values[*column]);
      return 0;
    }
    // The rate is per hundred pounds and applies to the full weight, rounded up: 3250 at 153
    // pounds is 497250 / 100, or 4973. The break's own charge is not used.
    if (i + 1 < rows.size() && rows[i + 1].key == kGenericCwt) {
      *charge = clamp32((int64_t{rows[i + 1].values[*column]} * pounds + 99) / 100);
      return 0;
    }
  }
  // Tells a weight above the last break from a chart that has no weight rows.
  return any_weight ? kStatusInvalidWeight : kStatusInvalidRate;
}

}  // namespace ups
