/*
 * Finds the amount of an additional charge, first in the shipper's own chart and otherwise in the
 * common charges table. The parsed or copied tables come through ups_kept_resource, and a table
 * that cannot be had yields 0, not an error.
 */
#include "ups/rating/ups_charges.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "foundation/tables/charge_table.h"
#include "ups/charts/kept_resources.h"
#include "ups/charts/ups_chart_image.h"
#include "ups/charts/ups_chart_reader.h"
#include "ups/charts/ups_chart_table.h"
#include "ups/rating/ups_rate_lookup.h"

namespace ups {
namespace {

std::optional<std::vector<uint8_t>> whole_resource(std::span<const uint8_t> bytes) {
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

int32_t ups_additional_charge(foundation::ResourceAccess& resources, const foundation::UpsShipperRecord& shipper,
                              int16_t kind, int16_t service, int32_t quantity) {
  std::optional<UpsChartEntry> entry =
      shipper.chart_table != 0 ? ups_find_chart_entry(resources, shipper.chart_table, kAdditionalChargesChartId)
                               : std::nullopt;
  // The shipper's chart replaces the common table entirely: a kind it has no row for costs 0 and
  // is not looked up further. Its first row of the kind decides, whatever the service and
  // quantity. An entry of another chart kind falls through to the common table.
  if (entry && entry->kind == kChartAdditionalCharges) {
    std::shared_ptr<const std::vector<ChargeRow>> rows = ups_kept_resource<std::vector<ChargeRow>, ups_charge_rows_read>(
        resources, ups_chart_entry_resource(*entry, kAdditionalChargesChartId));
    if (rows)
      for (const ChargeRow& row : *rows)
        if (row.kind == kind) return row.amount;
    return 0;
  }
  std::shared_ptr<const std::vector<uint8_t>> table =
      ups_kept_resource<std::vector<uint8_t>, whole_resource>(resources, kAdditionalChargesChartId);
  if (!table) return 0;
  int32_t amount = 0;
  foundation::chg_lookup_any_service(resources, *table, kind, service, quantity, &amount);
  return amount;
}

}  // namespace ups
