// UNBAND: the shipments of a close-out file back into the transactions file, as one step.
#include <string>
#include <vector>

#include "foundation/ipc/tm_request_tokens.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_request_close_out.h"
#include "foundation/tm/tm_request_listings.h"
#include "foundation/tm/tm_request_status.h"
#include "foundation/tm/tm_request_step.h"
#include "foundation/tm/tm_status.h"
#include "tm_request_gate.h"

namespace {

// Moves all shipments of a close-out file back into the transactions file. They are read into
// memory first, adjusted there by an optional callback, and then moved in one step over both files
// while the gate is closed. The emptied close-out file is deleted last.
struct Shipment {
  TransactionItemPtr tree;
  uint32_t position = 0;
};

uint16_t read_shipments(TransactionFile& close_out, std::vector<Shipment>& out) {
  Shipment next;
  for (int ok = trn_get_from(close_out, next.tree, next.position); ok;
       ok = trn_get_next(close_out, next.tree, next.position)) {
    // Pushing moves the tree out of next; the position is kept because trn_get_next goes on from
    // it.
    const uint32_t position = next.position;
    out.push_back(std::move(next));
    next.position = position;
  }
  // The loop ends alike at the end of the file and on an error, so the caller must check this
  // status before it moves anything.
  return close_out.last_status;
}

// Every shipment goes back and leaves the close-out file, or none does.
uint16_t move_back(TransactionFile& close_out, TransactionFile& transactions, const std::vector<Shipment>& shipments) {
  // Both files belong to the same step, so a shipment cannot be committed to one without leaving
  // the other.
  TrnStep step({&close_out, &transactions});
  if (!step.begun()) return step.status();
  for (const Shipment& shipment : shipments) {
    if (trn_step_insert_tree(transactions, *shipment.tree) != 0 ||
        trn_step_delete_at(close_out, shipment.position) != 0)
      return kTrnWriteFailed;
  }
  return step.commit() ? kTrnOk : kTrnWriteFailed;
}

}  // namespace

uint16_t trn_unband(TokenList* request, const TrnFilePlace& place, TrnUnbandRecordCallback adjust) {
  if (!trn_tokens::has(request, trn_tokens::kId)) return kTrnInvalidCommand;
  std::string path;
  if (!trn_checked_close_out_path(trn_tokens::text(request, trn_tokens::kId), place.directory, false, path))
    return kTrnFileMissing;

  // Declared before the close-out file, so on each return the file object is destroyed first and
  // the gate opens after it.
  TrnGateScope gate;
  if (uint16_t status = gate.close(); status != kTrnOk) return status;
  trn_release_worker();
  TransactionFile close_out;
  uint16_t status = kTrnOk;
  if (!trn_open(path.c_str(), kTrnCloseOutFile, place.types, close_out, status, false, {})) return status;
  std::vector<Shipment> shipments;
  if (status = read_shipments(close_out, shipments); status != kTrnOk) return status;
  if (adjust) {
    // Works on the trees in memory; a failure later on leaves both files as they were.
    for (Shipment& shipment : shipments) adjust(*shipment.tree);
  }
  if (status = move_back(close_out, *place.transactions, shipments); status != kTrnOk) return status;
  // Only reached after the commit, when the shipments are in the transactions file.
  trn_close_delete(close_out, path.c_str());
  return kTrnOk;
}
