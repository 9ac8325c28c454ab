/*
 * Turns a service, zone and weight into a standard rate and, where the shipper has one, a custom
 * rate. The service picks a chart number, the zone picks a column, and either the weight or a
 * hundredweight class picks the row. The same pass runs over the standard chart and, if needed,
 * over the shipper's own chart. Status codes matter to callers: the hundredweight rating treats an
 * unexpected zone as no rate available and carries on.
 */
#include "ups/rating/ups_rate_lookup.h"

#include <memory>
#include <optional>
#include <string_view>

#include "ups/charts/kept_resources.h"
#include "ups/charts/ups_chart_reader.h"
#include "ups/data/ups_package_record.h"
#include "ups/rating/ups_tracking_number.h"

namespace ups {

namespace {

// The column whose heading has a '/'-separated part equal to the zone name.
std::optional<size_t> zone_column(const UpsRateChart& chart, const std::string& zone) {
  // Whole parts are compared, so the heading 2/102 matches zone 102 but not zone 10. The leftmost
  // matching column wins.
  for (size_t column = 0; column < chart.zones.size(); ++column) {
    std::string_view heading = chart.zones[column];
    while (true) {
      size_t slash = heading.find('/');
      if (heading.substr(0, slash) == zone) return column;
      if (slash == std::string_view::npos) break;
      heading.remove_prefix(slash + 1);
    }
  }
  return std::nullopt;
}

// For a package lookup first is the complete charge and second stays 0; for a tier lookup they are
// the rates of the two weight tiers.
struct PassResult {
  int32_t first = 0;
  int32_t second = 0;
};

// Collects the rates of one hundredweight class. The first matching row gives the first rate and a
// later one the second, and a row whose second field is 0 ends the class. A single such row leaves
// the second rate at 0, which ups_cwt_charge reads as no second tier.
int16_t tier_rates(const UpsRateChart& chart, size_t column, int16_t row_key, PassResult* result) {
  bool found_first = false;
  for (const UpsRateRow& row : chart.rows) {
    if (row.key != kRowTier || row.first != row_key) continue;
    if (!found_first) {
      result->first = row.rates[column];
      found_first = true;
    } else {
      result->second = row.rates[column];
    }
    if (row.second == 0) break;
  }
  return found_first ? 0 : kStatusInvalidWeight;
}

// Takes the first row that fits, so the order of rows in the chart decides the result; weight rows
// need to run from light to heavy.
int16_t package_charge(const UpsRateChart& chart, size_t column, int32_t pounds, int16_t pkg_type,
                       PassResult* result) {
  for (const UpsRateRow& row : chart.rows) {
    if (row.key == kRowMinimums) {
      // Both limits are inclusive and 0 leaves that side open. The rate is per pound with a floor:
      // 120 pounds at 50 make 6000, which a minimum of 6500 raises to 6500.
      bool above_low = row.first == 0 || pounds >= row.first;
      bool below_high = row.second == 0 || pounds <= row.second;
      if (above_low && below_high) {
        int64_t charge = static_cast<int64_t>(row.rates[column]) * pounds;
        if (charge < row.minimums[column]) charge = row.minimums[column];
        result->first = charge > INT32_MAX ? INT32_MAX : static_cast<int32_t>(charge);
        return 0;
      }
    } else if (row.key == kRowLetter) {
      if (pkg_type == kUpsPkgLetter) {
        result->first = row.rates[column];
        return 0;
      }
    } else if (row.key > 0 && pounds <= row.key) {
      result->first = row.rates[column];
      return 0;
    }
  }
  return kStatusInvalidWeight;
}

int16_t one_pass(foundation::ResourceAccess& resources, int16_t resource, int32_t billable_weight, int16_t row_key,
                 const std::string& zone, int16_t pkg_type, PassResult* result) {
  // The shared pointer keeps the chart alive while its rows are read.
  std::shared_ptr<const UpsRateChart> chart = ups_kept_resource<UpsRateChart, ups_rate_chart_read>(resources, resource);
  if (!chart) return kStatusInvalidWeight;
  std::optional<size_t> column = zone_column(*chart, zone);
  if (!column) return kStatusUnexpectedZone;
  if (row_key != 0) return tier_rates(*chart, *column, row_key, result);
  // Any fraction counts as a full pound: 12001 becomes 13.
  int32_t pounds = static_cast<int32_t>((static_cast<int64_t>(billable_weight) + 999) / 1000);
  return package_charge(*chart, *column, pounds, pkg_type, result);
}

}  // namespace

// Residential matters only for service 1 outside hundredweight, and services 24 and 10 to 14 have
// one chart for both cases. The result 0 means the service has no chart.
int16_t ups_rate_chart_id(int16_t service, bool hundredweight, bool residential) {
  switch (service) {
    case 1: return hundredweight ? 105 : (residential ? 102 : 101);
    case 2: return hundredweight ? 122 : 121;
    case 24: return 121;
    case 3: return hundredweight ? 182 : 181;
    case 4: return hundredweight ? 142 : 141;
    case 8: return hundredweight ? 162 : 161;
    case 25: return hundredweight ? 152 : 151;
    case 10: return 200;
    case 11: return 201;
    case 12: return 202;
    case 13: return 203;
    case 14: return 204;
    default: return 0;
  }
}

int16_t rate_chart_lookup(foundation::ResourceAccess& resources, const foundation::UpsShipperRecord& shipper,
                          RateLookup* out, int32_t billable_weight, int16_t row_key, const std::string& zone,
                          int16_t service, int16_t pkg_type, bool residential) {
  *out = RateLookup{};
  const int16_t chart_id = ups_rate_chart_id(service, row_key != 0, residential);
  if (chart_id == 0) return kStatusInvalidService;
  // Without an entry of the shipper one pass over the standard chart; a BOOK entry replaces it;
  // any other entry is a custom rate checked against the standard one.
  int16_t shipper_resource = 0;
  // Stays false without an entry, so the first pass then reads the standard chart.
  bool replaces = false;
  if (shipper.chart_table != 0) {
    if (std::optional<UpsChartEntry> entry = ups_find_chart_entry(resources, shipper.chart_table, chart_id)) {
      shipper_resource = ups_chart_entry_resource(*entry, chart_id);
      replaces = (entry->flags & kChartReplacesStandard) != 0;
    }
  }
  PassResult first;
  if (int16_t status = one_pass(resources, replaces ? shipper_resource : chart_id, billable_weight, row_key, zone,
                                pkg_type, &first))
    return status;
  out->standard = first.first;
  out->standard_second = first.second;
  // The custom fields keep their initial values here, since there is no second price to compare
  // with.
  if (shipper_resource == 0 || replaces) return 0;
  PassResult custom;
  if (int16_t status = one_pass(resources, shipper_resource, billable_weight, row_key, zone, pkg_type, &custom))
    return status;
  // A custom rate may equal the standard one but not exceed it, so the difference callers use as a
  // discount is not negative. Only the first rate is compared.
  if (custom.first > out->standard) return kStatusCustomAboveStandard;
  out->custom = custom.first;
  out->custom_second = custom.second;
  return 0;
}

}  // namespace ups
