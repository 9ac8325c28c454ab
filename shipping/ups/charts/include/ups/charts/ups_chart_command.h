// The UPS command handler (ups_chart_command): compiles the UPS rate charts, the shipper's
// Additional Charges and discount charts of a chart source, and stores each at its END through
// a chart sink.
//
// Rate charts: START key, NAME, DATE, RATEMETHOD, ZONES, optionally LETTER, then weight/rate
// lines (and TIER lines in hundredweight charts), then END. Each START key allows its own rows
// (ups_chart_image.h). Within a tier the tier's rule replaces the ordering of weight lines:
// every line starts at 0 and ends at 499 or is open, at most two per tier; each TIER starts
// afresh. Elsewhere a line's start (a, or b alone) lies above the end of the line before it, and
// nothing follows an open line (b missing or 0).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ups/charts/chart_loader.h"
#include "ups/charts/name_address.h"
#include "ups/charts/ups_chart_table.h"

namespace ups {

// A service of the service information table, as SERVICE names it.
struct ServiceSymbol {
  int16_t id = 0;
  std::string symbol;
};

class UpsChartCompiler {
 public:
  // name_address may be null: no country symbol is then known.
  UpsChartCompiler(ChartSink& sink, std::vector<ServiceSymbol> services, NameAddress* name_address)
      : sink_(sink), services_(std::move(services)), name_address_(name_address) {}

  // The command handler for rate_parse_chart_file.
  int operator()(const ChartCommand& command, ChartImage& image, std::string& message);

 private:
  struct Pending {
    int16_t type = 0;  // DiscountRowType
    std::string zone_from, zone_to;
    int16_t country = 0;
    std::string postal_from, postal_to;
    std::string city;
    int32_t lowest = -1, highest = -1;
  };

  [[nodiscard]] int start(const ChartCommand& command, ChartImage& image, std::string& message);
  [[nodiscard]] int rate_command(const ChartCommand& command, ChartImage& image, std::string& message);
  [[nodiscard]] int charges_command(const ChartCommand& command, ChartImage& image, std::string& message);
  [[nodiscard]] int discount_command(const ChartCommand& command, ChartImage& image, std::string& message);
  [[nodiscard]] int weight_line(const ChartCommand& command, ChartImage& image, std::string& message);
  [[nodiscard]] int tier_line(const ChartCommand& command, bool has_start, int32_t start, bool open, int32_t end,
                const std::vector<std::string>& values, ChartImage& image, std::string& message);
  [[nodiscard]] int postal_range(const ChartCommand& command, std::string& message);
  [[nodiscard]] int discount_row(const ChartCommand& command, ChartImage& image, std::string& message);
  [[nodiscard]] int finish(const ChartCommand& command, ChartImage& image, std::string& message);

  ChartSink& sink_;
  std::vector<ServiceSymbol> services_;
  NameAddress* name_address_;

  int16_t kind_ = 0;
  int16_t chart_id_ = 0;
  unsigned rows_ = 0;
  std::string name_;
  bool book_ = false;
  size_t zone_count_ = 0;
  bool any_line_ = false;
  int32_t previous_end_ = 0;  // -1 after an open line
  int tier_ = 0;
  int tier_lines_ = 0;
  int charges_ = 0;
  int16_t service_ = 0;
  Pending pending_;
};

}  // namespace ups
