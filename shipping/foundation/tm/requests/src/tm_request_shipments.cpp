// VOID and DONTBAND.
#include "foundation/tm/tm_request_shipments.h"

#include "foundation/tm/tm_layout.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_request_status.h"
#include "foundation/tm/tm_status.h"
#include "foundation/ipc/tm_request_tokens.h"

// Changes single shipments of the transactions file, found by their MSN. Voiding deletes the
// record and can hand its tree to the caller; the other request sets or clears the flag that keeps
// a shipment out of the band listing.
uint16_t trn_void_record(TokenList* request, TransactionFile& transactions, TransactionItemPtr* deleted) {
  int32_t msn = 0;
  if (!trn_tokens::long_value(request, trn_tokens::kId, 0, 0, msn)) return kTrnInvalidCommand;
  // Numbers of zero or below are answered as unknown without a search.
  if (!transactions.is_open() || !transactions.is_transactions() || msn <= 0) return kTrnUnknownPackage;
  TransactionItemPtr tree;
  uint32_t position = 0;
  if (!trn_get_equal(transactions, msn, tree, position)) return kTrnUnknownPackage;
  if (uint16_t status = trn_delete_at(transactions, position); status != kTrnOk) return status;
  // The tree was read before the deletion and is handed over only once that has succeeded.
  if (deleted) *deleted = std::move(tree);
  return kTrnOk;
}

uint16_t trn_set_dontband(TokenList* request, TransactionFile& transactions) {
  int32_t msn = 0;
  if (!trn_tokens::long_value(request, trn_tokens::kMsn, 0, 0, msn)) return kTrnInvalidCommand;
  TransactionItemPtr tree;
  uint32_t position = 0;
  if (!trn_get_equal(transactions, msn, tree, position)) return kTrnUnknownPackage;
  // The flag lies inside the header, so a shorter item must be refused before the store below.
  if (tree->length() < sizeof(RecordHeader)) return kTrnUnexpectedContent;
  bool flag = false;
  // If the request has no readable flag, the record is written back with the value it had.
  if (trn_tokens::boolean(request, trn_tokens::kDontBand, 0, flag))
    store_as<uint16_t>(tree->bytes().data() + offsetof(RecordHeader, dontband), flag ? 1 : 0);
  return trn_write(transactions, *tree, &position) ? kTrnOk : kTrnWriteFailed;
}
