/*
 * Serves the zone chart and rate chart reports as format modules: one dispatcher answers the
 * messages and two thin procs bind it to a report kind. A build gets the chart image from the
 * host, decodes it and writes the pages into a SpoolJob, which the caller's slot then owns. Output
 * turns pages of that job into reply tokens, and free closes and deletes it. Output therefore
 * needs a successful build before it, while validation looks at the request alone.
 */
#include "ups/charts/chart_report_document.h"

#include <cstring>
#include <memory>
#include <type_traits>

#include "foundation/tables/fmt_contract.h"
#include "foundation/server/print_spool.h"
#include "foundation/ipc/token_stubs.h"
#include "ups/charts/generic_chart_format.h"
#include "ups/charts/rate_chart_report.h"
#include "ups/charts/report_pages.h"
#include "ups/charts/zone_chart_image.h"
#include "ups/charts/zone_chart_report.h"

namespace ups {
namespace {

enum : int16_t {
  kTokOrigin = 58,
  kTokService = 78,
  kTokStock = 117,
  kTokId = 118,
  kTokName = 119,
  kTokPrintCmd = 154,
  kTokPrinter = 155,
  kTokShortName = 177,
};

enum : int16_t {
  kStatusInvalidCommand = 3,
  kStatusOpenFailed = 45,
  kStatusStock = 84,
  kStatusPrinter = 85,
  kStatusCommand = 123,
  kStatusRateFileNotFound = 247,
  kStatusNoZoneChart = 286,
  kStatusFormatFailed = 300,
};

constexpr int16_t kTruncate = 0;

// Lets the report code write into a spool job. It holds a reference, so the job must outlive it.
class SpoolPages : public ReportWriter {
 public:
  explicit SpoolPages(SpoolJob& job) : job_(job) {}
  bool line(const std::string& text) override {
    char* buffer = spool_line_buffer(job_);
    // Longer text is cut to kSpoolLineSize - 1 characters, which leaves room for the terminating
    // zero.
    size_t n = std::min(text.size(), kSpoolLineSize - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return spool_write_line(job_) == 1;
  }
  bool new_page() override { return spool_new_page(job_) == 1; }

 private:
  SpoolJob& job_;
};

bool read_short(TokenList* list, int16_t id, uint32_t occurrence, int16_t* value) {
  return foundation::tok_get_short(list, id, occurrence, 0, kTruncate, value) != 0;
}

// Checks run in the order printer, stock, width, and the first failure decides the status. The
// width is occurrence 3 of the print command token and must be at least the width the report kind
// is laid out for.
int16_t validate(ChartReportKind kind, TokenList* request) {
  int16_t printer = 0, stock = 0, width = 0;
  if (!read_short(request, kTokPrinter, 0, &printer) || printer < 1 || printer > 9999) return kStatusPrinter;
  if (!read_short(request, kTokStock, 0, &stock) || stock != kReportStock) return kStatusStock;
  const int16_t least = kind == ChartReportKind::kZoneChart ? kZoneReportWidth : kRateReportWidth;
  if (!read_short(request, kTokPrintCmd, 3, &width) || width < least) return kStatusCommand;
  return 0;
}

int16_t build(ChartReportKind kind, TokenList* request, void** slot, ChartReportHost* host) {
  if (host == nullptr || slot == nullptr) return kStatusInvalidCommand;
  // The unique_ptr deletes the job object on the error returns. The slot receives it after the
  // report is complete, so it does not hold a half-written document.
  auto job = std::make_unique<SpoolJob>();
  SpoolPages pages(*job);
  bool written = false;
  if (kind == ChartReportKind::kZoneChart) {
    int16_t origin = 0, service = 0;
    // A failed read is not an error at this point: the host is asked all the same, and a chart
    // that is absent or cannot be decoded ends in kStatusNoZoneChart.
    read_short(request, kTokOrigin, 0, &origin);
    read_short(request, kTokService, 0, &service);
    std::optional<std::vector<uint8_t>> image = host->zone_chart(origin, service);
    std::optional<ZoneChart> chart = image ? zone_chart_read(*image) : std::nullopt;
    if (!chart) return kStatusNoZoneChart;
    // Opening comes after decoding, so a bad chart returns without a spool to close.
    if (spool_open(*job, 1, kZoneReportLines, 0, kZoneReportWidth) != 1) return kStatusOpenFailed;
    written = zone_chart_report(*chart, host->name_address(), pages);
  } else {
    std::string caller_name;
    std::optional<std::vector<uint8_t>> image = host->rate_chart(request, &caller_name);
    std::optional<GenericChart> chart = image ? generic_chart_read(*image) : std::nullopt;
    if (!chart) return kStatusRateFileNotFound;
    if (spool_open(*job, 1, kRateReportLines, 0, kRateReportWidth) != 1) return kStatusOpenFailed;
    written = rate_chart_report(*chart, caller_name, pages);
  }
  if (!written) {
    // The spool was opened above, so it has to be closed before the job object goes away.
    spool_close_all(*job);
    return kStatusFormatFailed;
  }
  *slot = job.release();
  return 0;
}

// Accepts a null or empty slot and clears the slot after deleting, so a repeated free does
// nothing.
void free_document(void** slot) {
  if (slot == nullptr || *slot == nullptr) return;
  SpoolJob* job = static_cast<SpoolJob*>(*slot);
  spool_close_all(*job);
  delete job;
  *slot = nullptr;
}

}  // namespace

int16_t chart_report_document(ChartReportKind kind, int16_t message, TokenList* request, TokenList* reply,
                              void** slot, ChartReportHost* host) {
  switch (message) {
    case foundation::FMT_VALIDATE: return validate(kind, request);
    // The earlier document goes first, because build() overwrites the slot without looking at it.
    // A failed build thus leaves the slot empty, and a later output answers kStatusInvalidCommand.
    case foundation::FMT_BUILD: free_document(slot); return build(kind, request, slot, host);
    case foundation::FMT_OUTPUT:
      if (slot == nullptr || *slot == nullptr) return kStatusInvalidCommand;
      return spool_page_to_tokens(*static_cast<SpoolJob*>(*slot), reply) == 1 ? 0 : kStatusFormatFailed;
    case foundation::FMT_FREE: free_document(slot); return 0;
    case foundation::FMT_STOCKS:
      // Offers the same stock id that validate() insists on; the two must stay equal.
      foundation::tok_add_short(reply, kTokId, 0, kReportStock);
      foundation::tok_add_string(reply, kTokName, "Standard");
      foundation::tok_add_string(reply, kTokShortName, "Standard");
      return 0;
    default: return 0;
  }
}

int16_t zone_chart_report_proc(int16_t message, TokenList* request, TokenList* reply, void** slot, void* host_data) {
  return chart_report_document(ChartReportKind::kZoneChart, message, request, reply, slot,
                               static_cast<ChartReportHost*>(host_data));
}

int16_t rate_chart_report_proc(int16_t message, TokenList* request, TokenList* reply, void** slot, void* host_data) {
  return chart_report_document(ChartReportKind::kRateChart, message, request, reply, slot,
                               static_cast<ChartReportHost*>(host_data));
}

// Stops the compile if a proc's signature drifts from the module contract.
static_assert(std::is_same_v<decltype(zone_chart_report_proc), foundation::FormatModuleProc>);
static_assert(std::is_same_v<decltype(rate_chart_report_proc), foundation::FormatModuleProc>);

}  // namespace ups
