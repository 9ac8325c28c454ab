/*
 * Works out the discount of a package from the shipper's chart table. Each discount chart listed
 * there for the package's service is read, and its rows are tested in order against weight and
 * then zone, country or city. Every matching row counts, not just the first, and each is taken
 * from what the earlier ones left, so the order of charts and rows affects the result.
 */
#include "ups/rating/ups_discounts.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/ipc/address_stubs.h"
#include "kmrnaadt/name_address.h"
#include "ups/charts/kept_resources.h"
#include "ups/charts/ups_chart_image.h"
#include "ups/charts/ups_chart_reader.h"
#include "ups/charts/ups_chart_table.h"
#include "ups/rating/ups_rating_rules.h"

namespace ups {

namespace {

std::string field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

bool numeric(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Zone names compare as numbers when both are numbers ("2" before "10"), else as texts.
int compare_zones(const std::string& a, const std::string& b) {
  // Compared as texts, "10" would come before "2" and a range from 2 to 8 would miss its zones. A
  // mixed pair such as "2" and "2A" still compares as texts.
  if (numeric(a) && numeric(b)) {
    long x = std::stol(a), y = std::stol(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return a.compare(b);
}

// Both limits are inclusive, and kDiscountWeightOpen leaves its side without a limit.
bool weight_matches(const DiscountRowHead& head, int32_t weight) {
  if (head.lowest_weight != kDiscountWeightOpen && weight < head.lowest_weight) return false;
  if (head.highest_weight != kDiscountWeightOpen && weight > head.highest_weight) return false;
  return true;
}

bool upper_equal(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool row_matches(const UpsDiscountRow& row, const DiscountInput& input, NameAddress* name_address,
                 PostalFormatOf postal_format) {
  switch (row.head.type) {
    case kDiscountZone:
      // An empty end leaves the zone range open on that side; both ends belong to the range.
      if (!row.zone_from.empty() && compare_zones(input.zone, row.zone_from) < 0) return false;
      if (!row.zone_to.empty() && compare_zones(input.zone, row.zone_to) > 0) return false;
      return true;
    case kDiscountCountry: {
      if (input.consignee == nullptr || input.consignee->country_id != row.country) return false;
      // A row without postal limits covers the whole country. With limits, a missing library or an
      // unknown postal format means no match, so a discount is not granted on a range that could
      // not be tested.
      if (row.postal_from.empty() && row.postal_to.empty()) return true;
      if (name_address == nullptr || postal_format == nullptr) return false;
      int16_t format = postal_format(row.country);
      std::string code = field(input.consignee->postal, sizeof input.consignee->postal);
      return format != 0 && name_address->postal_in_range(format, code, row.postal_from, row.postal_to);
    }
    case kDiscountCity:
      return input.consignee != nullptr &&
             upper_equal(field(input.consignee->city, sizeof input.consignee->city), row.city);
    default:
      return false;
  }
}

}  // namespace

int16_t ups_library_postal_format(int16_t country_id) {
  const CountryRow* row = foundation::na_get_country_info(-1, country_id, nullptr, nullptr);
  return row != nullptr ? row->postal_format : 0;
}

int32_t rate_discount_amount(foundation::ResourceAccess& resources, const foundation::UpsShipperRecord& shipper,
                             const DiscountInput& input, NameAddress* name_address, PostalFormatOf postal_format) {
  if (shipper.chart_table == 0) return 0;
  std::shared_ptr<const std::vector<UpsChartEntry>> entries =
      ups_kept_resource<std::vector<UpsChartEntry>, ups_chart_table_rows>(resources, shipper.chart_table);
  if (!entries) return 0;
  // Negative charges count as 0, which also keeps the limits of the clamp below in order. Sums run
  // in 64 bits.
  int64_t base = std::max<int32_t>(input.base, 0);
  int64_t with_accessorial = std::max<int32_t>(input.base_and_accessorial, 0);
  int64_t discount = 0;
  for (const UpsChartEntry& entry : *entries) {
    if (entry.kind != kChartDiscounts || entry.service != input.service || entry.resource == 0) continue;
    std::shared_ptr<const std::vector<UpsDiscountRow>> rows =
        ups_kept_resource<std::vector<UpsDiscountRow>, ups_discount_rows_read>(resources, entry.resource);
    if (!rows) continue;
    for (const UpsDiscountRow& row : *rows) {
      if (!weight_matches(row.head, input.weight) || !row_matches(row, input, name_address, postal_format)) continue;
      int64_t amount = row.head.amount;
      // With the percent flag set, the amount is in hundredths of a percent, of the base alone or
      // of base and accessorials; without it, the amount is the discount itself.
      if (row.head.percent != 0) {
        int64_t of = row.head.of_base != 0 ? base : with_accessorial;
        amount = ups_percent_of(static_cast<uint32_t>(std::min<int64_t>(of, UINT32_MAX)),
                                static_cast<uint32_t>(std::max(int32_t{row.head.amount}, 0)));
      }
      // No row takes more than the base still left, so the whole discount never exceeds the base
      // and fits the returned type. With base 1000, a row of 10 percent of base (amount 1000)
      // takes 100 and leaves 900; a fixed 50 then leaves 850, and the result is 150. A fixed 2000
      // after that would take just the remaining 850.
      amount = std::clamp<int64_t>(amount, 0, base);
      base -= amount;
      with_accessorial -= amount;
      discount += amount;
    }
  }
  return static_cast<int32_t>(discount);
}

}  // namespace ups
