// Close-out files after a crash: those without shipments go, and shipments found both in a
// close-out file and in the transactions file (left by an older version's close-out or unband cut
// short) end up in one of them.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/tm/tm_file_names.h"
#include "foundation/tm/tm_fs.h"
#include "foundation/tm/tm_log.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_request_close_out.h"
#include "foundation/tm/tm_request_listings.h"
#include "foundation/tm/tm_request_step.h"
#include "foundation/tm/tm_status.h"
#include "tm_request_walks.h"

namespace {

// Compares each matching close-out file with the transactions file and settles which of the two
// keeps the shipments. A file is removed when it is empty or when all its shipments are still
// open; when only some are, those are deleted from the transactions file instead. Each decision is
// logged before it is carried out.
void log_recovery(const char* what, const std::string& name) {
  char line[160];
  std::snprintf(line, sizeof line, "%s %s...", what, name.c_str());
  trn_log(line);
}

// The positions in the transactions file of the close-out file's shipments that are also there.
std::vector<uint32_t> also_open(TransactionFile& transactions, const std::vector<TrnStoredRecord>& shipped) {
  std::vector<uint32_t> positions;
  for (const TrnStoredRecord& record : shipped) {
    TransactionItemPtr tree;
    uint32_t position = 0;
    if (trn_get_equal(transactions, record.msn, tree, position)) positions.push_back(position);
  }
  return positions;
}

uint16_t delete_from(TransactionFile& transactions, const std::vector<uint32_t>& positions) {
  // One step for all positions, so a failure on the way does not leave part of the deletions done.
  TrnStep step({&transactions});
  if (!step.begun()) return step.status();
  for (uint32_t position : positions)
    if (trn_step_delete_at(transactions, position) != 0) return kTrnWriteFailed;
  return step.commit() ? kTrnOk : kTrnWriteFailed;
}

uint16_t recover_one(const TrnFilePlace& place, const std::string& name) {
  const std::string path = place.directory + name;
  TransactionFile close_out;
  uint16_t status = kTrnOk;
  if (!trn_open(path.c_str(), kTrnCloseOutFile, place.types, close_out, status, false, {})) {
    // A file that does not open is removed only if its content is unexpected and it holds no
    // record. Otherwise it stays as it is, and it does not count as a failure.
    if (status == kTrnUnexpectedContent && trn_holds_no_record(path)) {
      log_recovery("Removing unfinished close-out file", name);
      trn_remove_file(path);
    }
    return kTrnOk;
  }
  std::vector<TrnStoredRecord> shipped;
  const auto all = [](std::span<const uint8_t>) { return TrnWalkChoice::kTake; };
  if (status = trn_collect_records(close_out, all, shipped); status != kTrnOk) return status;
  // Without a transactions file no shipment counts as open, so only empty close-out files are
  // removed.
  const std::vector<uint32_t> open =
      place.transactions ? also_open(*place.transactions, shipped) : std::vector<uint32_t>();
  // Equal counts mean that every shipment is still in the transactions file, so the close-out file
  // can go without losing one.
  if (shipped.empty() || open.size() == shipped.size()) {
    log_recovery("Removing unfinished close-out file", name);
    trn_close_delete(close_out, path.c_str());
    return kTrnOk;
  }
  // No shipment is in both files: the close-out was completed and nothing needs doing.
  if (open.empty()) return kTrnOk;
  log_recovery("Taking back the shipments of close-out file", name);
  // Reached when some shipments are in both, say 3 of 5. The close-out file has all 5, so the 3
  // open copies are the ones deleted.
  return delete_from(*place.transactions, open);
}

}  // namespace

uint16_t trn_recover_close_outs(const TrnFilePlace& place, int32_t day, int shipper) {
  char pattern[64];
  if (!trn_file_name(pattern, sizeof pattern, kTrnCloseOutFile, "", place.carrier, day, shipper, -1)) return kTrnOk;
  uint16_t first_failure = kTrnOk;
  for (const std::string& name : trn_matching_files(place.directory, pattern)) {
    const uint16_t status = recover_one(place, name);
    // A failure does not stop the remaining files; the first one is what the caller gets.
    if (first_failure == kTrnOk) first_failure = status;
  }
  return first_failure;
}
