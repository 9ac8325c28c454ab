// The zone chart report: a chart's effective date, zone columns and, section by section, the
// countries and how their destinations find a zone. Pages of 60 lines and 131 columns.
#pragma once

#include "ups/charts/name_address.h"
#include "ups/charts/report_pages.h"
#include "ups/charts/zone_chart_image.h"

namespace ups {

inline constexpr int kZoneReportLines = 60;
inline constexpr int kZoneReportWidth = 131;

// Country names come from name_address ("Unknown Country" without it or for an id it lacks).
[[nodiscard]] bool zone_chart_report(const ZoneChart& chart, NameAddress* name_address, ReportWriter& writer);

}  // namespace ups
