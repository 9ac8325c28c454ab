// BAND: the close-out of a shipper's day into a new close-out file, as one step.
#include "foundation/tm/tm_request_close_out.h"

#include <vector>

#include "foundation/ipc/tm_request_tokens.h"
#include "foundation/tm/tm_file_names.h"
#include "foundation/tm/tm_request_listings.h"
#include "foundation/tm/tm_request_status.h"
#include "foundation/tm/tm_request_step.h"
#include "foundation/tm/tm_status.h"
#include "tm_request_gate.h"
#include "tm_request_walks.h"

namespace {

// Sequences run from 0 to 49, which gives one shipper at most 50 close-outs a day.
constexpr int kLastSequence = 49;
constexpr size_t kPathSize = 512;

// Moves the records from the transactions file into the close-out file: all of them or none.
uint16_t move_records(TransactionFile& close_out, TransactionFile& transactions,
                      const std::vector<TrnStoredRecord>& records) {
  TrnStep step({&close_out, &transactions});
  if (!step.begun()) return step.status();
  for (const TrnStoredRecord& record : records) {
    // The saved bytes go in unchanged, and the position saved with them names the record to
    // delete. The first failure returns before the commit, so no shipment ends up in both files or
    // in neither.
    if (trn_step_insert(close_out, record.bytes) != 0 || trn_step_delete_at(transactions, record.position) != 0)
      return kTrnWriteFailed;
  }
  return step.commit() ? kTrnOk : kTrnWriteFailed;
}

uint16_t rate_close_out(TokenList* reply, TransactionFile& close_out, const TrnCarrierCallbacks& carrier) {
  // The trees own the packages that the bundle members point at, so they have to live until the
  // rating callback returns.
  std::vector<TransactionItemPtr> trees;
  TrnBundleList bundles;
  if (uint16_t status = trn_group_file(close_out, carrier, trees, bundles); status != kTrnOk) return status;
  return carrier.rating(reply, kTrnVerbBand, &close_out, bundles, carrier.user);
}

}  // namespace

uint16_t trn_next_close_out_name(char* out, size_t size, const std::string& directory, int carrier, uint32_t day,
                                 int shipper) {
  char pattern[64];
  if (!trn_file_name(pattern, sizeof pattern, kTrnCloseOutFile, "", carrier, static_cast<int32_t>(day), shipper, -1))
    return kTrnInvalidCommand;
  int next = 0;
  for (const std::string& name : trn_matching_files(directory, pattern)) {
    TrnFileNameParts parts{};
    // One past the highest sequence is taken and gaps are not filled: files 0, 1 and 4 move next
    // to 1, 2 and 5. A file with sequence 49 therefore gives 195 even when lower numbers are free.
    if (trn_parse_file_name(name.c_str(), parts) && parts.sequence >= next) next = parts.sequence + 1;
  }
  if (next > kLastSequence) return kTrnTooManyCloseOuts;
  return trn_file_name(out, size, kTrnCloseOutFile, directory.c_str(), carrier, static_cast<int32_t>(day), shipper,
                       next)
             ? kTrnOk
             : kTrnInvalidCommand;
}

uint16_t trn_process(TokenList* request, TokenList* reply, const TrnFilePlace& place, int shipper,
                     const TrnCarrierCallbacks& carrier, TrnCloseOutMode mode) {
  TrnDaySelection selection;
  if (!trn_read_day_selection(request, shipper, selection)) return kTrnInvalidCommand;
  if (selection.day <= 0) return kTrnInvalidShipDate;
  // File names and the recovery take the day as a DateLong, with the day number in the upper 16
  // bits: day 2 becomes 131072.
  const uint32_t day = static_cast<uint32_t>(selection.day) << 16;

  TrnGateScope gate;
  // In the other modes the caller already holds the gate.
  if (mode == kTrnCloseOutAlone) {
    if (uint16_t status = gate.close(); status != kTrnOk) return status;
  }
  trn_release_worker();
  TransactionFile& transactions = *place.transactions;
  // A close-out of the day cut short by a crash leaves a file that would take a sequence number.
  if (uint16_t status = trn_recover_close_outs(place, static_cast<int32_t>(day), shipper); status != kTrnOk)
    return status;

  char path[kPathSize];
  if (uint16_t status = trn_next_close_out_name(path, sizeof path, place.directory, place.carrier, day, shipper);
      status != kTrnOk)
    return status;
  std::vector<TrnStoredRecord> records;
  const auto choose = [&](std::span<const uint8_t> record) {
    return selection.takes(record) ? TrnWalkChoice::kTake : TrnWalkChoice::kPass;
  };
  if (uint16_t status = trn_collect_records(transactions, choose, records); status != kTrnOk) return status;
  // Checked before the close-out file is opened, so a day without shipments leaves no file behind.
  if (records.empty()) return kTrnInvalidShipDate;

  TransactionFile close_out;
  uint16_t status = kTrnOk;
  if (!trn_open(path, kTrnCloseOutFile, place.types, close_out, status, true, {})) return status;
  if (status = move_records(close_out, transactions, records); status != kTrnOk) {
    // The shipments are still in the transactions file, and an empty file left here would take a
    // sequence number.
    trn_close_delete(close_out, path);
    return status;
  }
  // The move is committed, so the rating below needs only the close-out file and need not keep
  // other requests waiting.
  gate.open();

  if (mode == kTrnCloseOutDrop) {
    // The shipments have already left the transactions file, so deleting this file is what drops
    // them.
    trn_close_delete(close_out, path);
  } else {
    status = rate_close_out(reply, close_out, carrier);
    trn_close(close_out);
  }
  // The path is added whatever the rating returned: a failed rating does not undo the close-out,
  // and the file stays under this name.
  trn_tokens::add_text(reply, trn_tokens::kId, path);
  return status;
}
