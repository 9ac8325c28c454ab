// The generic command handler (rate_chart_command): compiles charts of the generic rate chart
// format (generic_chart_format.h) into resources named by the caller's service table.
//
// START names a service of the table; then NAME, DATE, ZONES and optionally KG, in this order;
// then weight rows (a weight with three decimals and one charge per zone) and code rows; END
// writes the image into the service's resource.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/tables/resource_access.h"
#include "ups/charts/chart_loader.h"

namespace ups {

// A service the caller compiles charts for: the START text and the resource that takes its
// chart. The caller's table ends with resource 0.
struct GenericService {
  const char* text;
  int16_t resource;
};

class GenericChartCompiler {
 public:
  GenericChartCompiler(foundation::ResourceAccess& resources, const GenericService* services)
      : resources_(resources), services_(services) {}

  // The command handler for rate_parse_chart_file.
  int operator()(const ChartCommand& command, ChartImage& image, std::string& message);

 private:
  [[nodiscard]] int header(const ChartCommand& command, ChartImage& image, std::string& message);
  [[nodiscard]] int row(const ChartCommand& command, ChartImage& image, std::string& message);

  foundation::ResourceAccess& resources_;
  const GenericService* services_;
  int16_t resource_ = 0;
  int step_ = 0;  // header commands taken: 1 NAME, 2 DATE, 3 ZONES, 4 KG
  size_t zone_count_ = 0;
};

}  // namespace ups
