// Message 4: the bundle walked twice, then the consignee copy of a dutiable shipment.
#include "airway_print_job.h"
#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tm/tm_packages.h"

namespace exptherm {
namespace {

constexpr int16_t kPrinter = 155;
constexpr int16_t kStock = 117;

}  // namespace

int16_t print_airway_bundle(TokenList* request, TokenList* reply, const foundation::FormatHostData* host) {
  AirwayPrintJob job;
  job.host = host;
  job.reply = reply;
  int16_t printer = 0;
  foundation::tok_get_short(request, kPrinter, 0, 0, 1, &printer);
  foundation::tok_get_short(request, kStock, 0, 0, 1, &job.stock);
  job.printer = static_cast<uint16_t>(printer);
  int32_t bundle = 0;
  if (int16_t status = fmtframe::frame_request_bundle(request, &bundle); status != 0) return status;
  if (host == nullptr || host->transactions == nullptr) return fmtframe::kStatusUnexpectedContent;
  const size_t count = foundation::kDhlPackageCountOffset;
  if (uint16_t status = trn_walk_bundle(*host->transactions, bundle, count, collect_package, &job); status != 0)
    return static_cast<int16_t>(status);
  const uint16_t status = trn_walk_bundle(*host->transactions, bundle, count, print_airway_label, &job);
  // The copy goes into the customs pouch whatever became of the package labels.
  if (job.type == kDutiable) {
    job.consignee_copy = true;
    print_label(job, job.first);
  }
  return static_cast<int16_t>(status);
}

}  // namespace exptherm
