// The lines of the consignee billing label: the weight and the oversize mark.
#include "consignee_billing_label.h"

#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "formats/frame/reply_items.h"
#include "ups/data/ups_package_record.h"

namespace rcvrbill {
namespace {

using namespace fmtframe;

constexpr int16_t kNewForm = 1;

}  // namespace

int16_t print_consignee_billing_label(TokenList* request, TokenList* reply, const foundation::FormatHostData* host) {
  TransactionItemPtr tree;
  if (int16_t status = frame_read_requested_package(request, host, tree); status != 0) return status;
  const auto package = frame_package_record<UpsPackageRecord>(*tree);
  if (package.consignee_billing == 0) return kStatusNothingToPrint;
  frame_add_command(reply, kNewForm);
  // Whole pounds rounded up.
  frame_add_line(reply, "     %lld", (static_cast<long long>(package.weight) + 999) / 1000);
  if (package.oversize != 0) {
    frame_add_blank(reply, 2);
    frame_add_line(reply, "        X");
  }
  frame_add_command(reply, kNewForm);
  return 0;
}

}  // namespace rcvrbill
