// The chart reports as documents of the format-module messages: a program hands its requests to
// chart_report_document as it would to a format module's export, and the pages go to the client
// through a spool job, one page per output batch.
//
// Messages: 2 checks the printer (PRINTER 155 from 1 to 9999, else 85), the stock (STOCK 117 must
// be 7, else 84) and the line width (the fourth PRINTCMD 154 value: above 130 for the zone chart
// report, at least 132 for the rate chart report, else 123); 3 builds the report into a spool job
// kept in the slot; 4 answers the next page; 5 ends the document; 7 answers the stock
// "Standard". Other messages answer 0 and do nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ups/charts/name_address.h"

struct TokenList;

namespace ups {

// What a report takes from the program that prints it.
class ChartReportHost {
 public:
  virtual ~ChartReportHost() = default;
  // The zone chart of the origin's service; nothing when there is none.
  virtual std::optional<std::vector<uint8_t>> zone_chart(int16_t origin, int16_t service) = 0;
  // The rate chart (generic format) that the request names, and the caller's name for it.
  virtual std::optional<std::vector<uint8_t>> rate_chart(TokenList* request, std::string* caller_name) = 0;
  // Country names of the zone chart report; may be null.
  virtual NameAddress* name_address() = 0;
};

enum class ChartReportKind {
  kZoneChart,  // the origin (ORIGIN 58) and service (SERVICE 78) give the chart; 286 without one
  kRateChart,  // the host gives the chart; 247 "Rate file not found" without one
};

inline constexpr int16_t kReportStock = 7;

// A format-module procedure for the report. The slot holds the document between messages 3, 4
// and 5; failures to spool answer 45 "Failed to open file" or 300 "Unable to format page".
[[nodiscard]] int16_t chart_report_document(ChartReportKind kind, int16_t message, TokenList* request, TokenList* reply,
                              void** slot, ChartReportHost* host);

// The two reports in the form of a format module's export (FormatModuleProc), the host data being
// the ChartReportHost.
int16_t zone_chart_report_proc(int16_t message, TokenList* request, TokenList* reply, void** slot, void* host_data);
int16_t rate_chart_report_proc(int16_t message, TokenList* request, TokenList* reply, void** slot, void* host_data);

}  // namespace ups
