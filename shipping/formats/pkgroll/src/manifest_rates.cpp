// The effective-rates section: for each category listed, the date of the chart its packages were
// rated from and, where the shipper may choose, whether its rates are single-zone.
#include <cstring>
#include <optional>

#include "foundation/base/date.h"
#include "host_resources.h"
#include "pkgroll/manifest_page.h"
#include "pkgroll/manifest_report.h"
#include "ups/charts/ups_chart_table.h"

namespace pkgroll {
namespace {

// The chart the shipper's chart table names for the id, else the id itself.
int16_t chart_in_use(HostResources& resources, const ManifestDocument& document, int16_t chart_id) {
  std::optional<ups::UpsChartEntry> entry = ups::ups_find_chart_entry(resources, document.shipper.chart_table, chart_id);
  return entry && entry->resource != 0 ? entry->resource : chart_id;
}

// The chart's effective date (its first four bytes) in the default layout; blank when the
// resource file has no such chart.
void chart_date(HostResources& resources, int16_t chart, char* out, size_t size) {
  out[0] = '\0';
  std::optional<std::vector<uint8_t>> image = resources.read(chart);
  if (!image || image->size() < sizeof(foundation::DateLong)) return;
  foundation::DateLong effective = 0;
  std::memcpy(&effective, image->data(), sizeof effective);
  foundation::DateRec date{};
  foundation::date_from_long(effective, &date);
  foundation::date_format_default(date, out, size);
}

}  // namespace

bool manifest_effective_rates(ManifestDocument& document, const int32_t (&category_packages)[kCategoryCount]) {
  if (!manifest_guarded_line(document, "EFFECTIVE RATES")) return false;
  HostResources resources;
  for (int n = 0; n < kCategoryCount; ++n) {
    const ManifestCategory& category = kManifestCategories[n];
    const int16_t chart_id = document.hundredweight ? category.cwt_chart : category.standard_chart;
    if (chart_id == 0 || category_packages[n] == 0) continue;
    char date[foundation::kDateTextSize];
    chart_date(resources, chart_in_use(resources, document, chart_id), date, sizeof date);
    const char* zones = category.zone_bit == 0                               ? ""
                        : manifest_single_zones(document.shipper, category) ? "SINGLE-ZONES"
                                                                             : "MULTIPLE-ZONES";
    if (!manifest_guarded_line(document, "    %-30.30s  %-20.20s %s", category.name, date, zones)) return false;
  }
  return true;
}

}  // namespace pkgroll
