// The rate chart report of a chart of the generic format: every page headed by the chart's name,
// its effective date and the page number; the zones eleven at a time with the weight rows and
// the zone code rows, then the other code rows. Pages of 58 lines and 132 columns.
#pragma once

#include <string>

#include "ups/charts/generic_chart_format.h"
#include "ups/charts/report_pages.h"

namespace ups {

inline constexpr int kRateReportLines = 58;
inline constexpr int kRateReportWidth = 132;
inline constexpr size_t kRateReportZonesPerBlock = 11;

// caller_name heads the pages when the chart's name is blank.
[[nodiscard]] bool rate_chart_report(const GenericChart& chart, const std::string& caller_name, ReportWriter& writer);

}  // namespace ups
