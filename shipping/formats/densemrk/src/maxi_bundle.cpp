// Message 4: the bundle walked twice, first to collect what every label shows of the whole
// shipment, then to print.
#include <cstddef>

#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tm/tm_packages.h"
#include "formats/engine/label_printers.h"
#include "maxi_print_job.h"
#include "ups/data/ups_package_record.h"

namespace densemrk {
namespace {

constexpr int16_t kPrinter = 155;
constexpr int16_t kStock = 117;

}  // namespace

// Both walks share one job: collect_package fills in the totals and addresses, and
// print_package_label reads them. The first status other than 0 ends the work and is returned.
int16_t print_bundle(int16_t variant, TokenList* request, TokenList* reply, const foundation::FormatHostData* host) {
  MaxiPrintJob job;
  job.host = host;
  job.reply = reply;
  job.variant = variant;
  int16_t printer = 0;
  foundation::tok_get_short(request, kPrinter, 0, 0, 1, &printer);
  foundation::tok_get_short(request, kStock, 0, 0, 1, &job.stock);
  job.printer = static_cast<uint16_t>(printer);
  labelengine::lbl_stock_size(job.stock, &job.width, &job.length);
  read_maxi_options("DENSEMRK.INI", job.options);
  // A printer set in the options replaces the one from the request, so this has to follow both
  // reads; 0 leaves the requested printer.
  if (job.options.map_printer != 0) job.printer = job.options.map_printer;
  int32_t bundle = 0;
  if (int16_t status = fmtframe::frame_request_bundle(request, &bundle); status != 0) return status;
  if (host == nullptr || host->transactions == nullptr) return fmtframe::kStatusUnexpectedContent;
  // The number of record bytes that lie before package_m, used for both walks.
  const size_t count = offsetof(UpsPackageRecord, package_m);
  // A failure while collecting returns before the second walk, so no label is printed with
  // incomplete totals.
  if (uint16_t status = trn_walk_bundle(*host->transactions, bundle, count, collect_package, &job); status != 0)
    return static_cast<int16_t>(status);
  return static_cast<int16_t>(trn_walk_bundle(*host->transactions, bundle, count, print_package_label, &job));
}

}  // namespace densemrk
