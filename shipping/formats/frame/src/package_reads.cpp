// The request's numbers, the host's packages and shippers.
#include "formats/frame/package_reads.h"

#include "formats/frame/frame_status.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_status.h"
#include "frame_tokens.h"

namespace fmtframe {
namespace {

// Reads package and shipment numbers from a request, then finds the packages and shippers they
// point to in the host's data. The functions return 0 or a status that a document can pass on, and
// clear their output before searching, so a failure leaves no old value behind. The package reads
// go through the host's open transactions file.
int16_t read_number(TokenList* request, int16_t id, uint32_t occurrence, int32_t* value) {
  *value = 0;
  return foundation::tok_get_long(request, id, occurrence, 0, 1, value) != 0 ? 0 : kStatusInvalidCommand;
}

}  // namespace

int16_t frame_request_msn(TokenList* request, uint32_t occurrence, int32_t* msn) {
  return read_number(request, tokens::kMsn, occurrence, msn);
}

int16_t frame_request_bundle(TokenList* request, int32_t* bundle_id) {
  return read_number(request, tokens::kBundleId, 0, bundle_id);
}

uint32_t frame_count_msns(TokenList* request) {
  // Occurrences count from 0, so the first one that is missing has the same number as the count.
  uint32_t count = 0;
  while (foundation::tok_get(request, tokens::kMsn, count) != 0) ++count;
  return count;
}

int16_t frame_read_package(const foundation::FormatHostData* host, int32_t msn, TransactionItemPtr& package) {
  package.reset();
  // Without an open transactions file there is nothing to search, and this status keeps that case
  // apart from a package that is not there.
  if (host == nullptr || host->transactions == nullptr || !host->transactions->is_open())
    return kStatusUnexpectedContent;
  uint32_t position = 0;
  if (trn_get_equal(*host->transactions, msn, package, position) == 1) return 0;
  package.reset();
  // A miss with the manager's status at OK means that no record has this number. Any other status
  // is a failure of the read itself and is handed on unchanged.
  const uint16_t status = host->transactions->last_status;
  return status == kTrnOk ? kStatusUnknownPackage : static_cast<int16_t>(status);
}

int16_t frame_read_requested_package(TokenList* request, const foundation::FormatHostData* host,
                                     TransactionItemPtr& package) {
  int32_t msn = 0;
  // Only the first package number of the request is used; a request without one ends here.
  if (int16_t status = frame_request_msn(request, 0, &msn); status != 0) return status;
  return frame_read_package(host, msn, package);
}

int16_t frame_find_shipper(const foundation::FormatHostData* host, TokenList* request, int16_t shipper_id,
                           const uint8_t** record) {
  *record = nullptr;
  size_t index = 0;
  const foundation::ShipperTable* table = host != nullptr ? host->shippers : nullptr;
  // The host is dereferenced below only after a zero status, so the lookup has to refuse a null
  // table.
  if (int16_t status = foundation::shp_get_shipper(request, shipper_id, 0, table, &index); status != 0) return status;
  *record = host->shippers->record(index);
  return 0;
}

int16_t frame_package_shipper(const TransactionItem& package) {
  // A package too short for the header yields shipper 0 instead of a read past its bytes.
  if (package.length() < sizeof(RecordHeader)) return 0;
  return static_cast<int16_t>(load_as<RecordHeader>(package.bytes().data()).shipper_id);
}

}  // namespace fmtframe
