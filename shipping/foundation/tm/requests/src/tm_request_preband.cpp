// PREBAND: what a close-out would take, rated on a copy.
#include <string>
#include <vector>

#include "foundation/tm/tm_fs.h"
#include "foundation/tm/tm_request_close_out.h"
#include "foundation/tm/tm_request_hooks.h"
#include "foundation/tm/tm_request_numbers.h"
#include "foundation/tm/tm_request_status.h"
#include "foundation/tm/tm_request_step.h"
#include "foundation/tm/tm_status.h"
#include "tm_request_walks.h"

namespace {

// Rates a close-out without carrying it out. The selected records of the transactions file are
// collected in memory, copied into a temporary file in one step, then grouped and rated from
// there. The temporary file is deleted on every way out once its owner exists, whether the request
// succeeded or not.
constexpr const char* kPrebandName = "PREBAND.TMP";

// The pre-band file, deleted when the request ends.
struct PrebandFile {
  explicit PrebandFile(std::string at) : path(std::move(at)) {}
  // The members still exist while the destructor body runs, so both the file and its path can be
  // used here.
  ~PrebandFile() { trn_close_delete(file, path.c_str()); }
  std::string path;
  TransactionFile file;
};

uint16_t copy_records(TransactionFile& into, const std::vector<TrnStoredRecord>& records) {
  TrnStep step({&into});
  if (!step.begun()) return step.status();
  // The records go over as raw bytes; trees are built later, when the copy is grouped.
  for (const TrnStoredRecord& record : records)
    if (trn_step_insert(into, record.bytes) != 0) return kTrnWriteFailed;
  return step.commit() ? kTrnOk : kTrnWriteFailed;
}

}  // namespace

uint16_t trn_preband(TokenList* request, TokenList* reply, const TrnFilePlace& place, int shipper,
                     const TrnCarrierCallbacks& carrier, TrnPrebandOutputCallback output, IpcConnection* server) {
  TrnDaySelection selection;
  if (!trn_read_day_selection(request, shipper, selection)) return kTrnInvalidCommand;
  if (selection.day <= 0) return kTrnInvalidShipDate;
  trn_release_worker();
  int32_t limit = 0;
  if (server != nullptr) {
    // With a server, its answer becomes the upper bound for the walk below.
    if (uint16_t status = trn_query_number(kTrnNumberMsn, server, limit); status != kTrnOk) return status;
  }
  std::vector<TrnStoredRecord> records;
  const auto choose = [&](std::span<const uint8_t> record) {
    // A record above the limit ends the walk instead of being passed over: with a limit of 500,
    // record 501 and everything behind it stay out.
    if (server != nullptr && load_as<int32_t>(record.data() + offsetof(RecordHeader, msn)) > limit)
      return TrnWalkChoice::kStop;
    return selection.takes(record) ? TrnWalkChoice::kTake : TrnWalkChoice::kPass;
  };
  if (uint16_t status = trn_collect_records(*place.transactions, choose, records); status != kTrnOk) return status;
  // A day without matching records is reported as an invalid ship date, before a temporary file is
  // made.
  if (records.empty()) return kTrnInvalidShipDate;

  // A pre-band file left by a crash would be opened with its old records.
  PrebandFile preband(place.directory + kPrebandName);
  trn_remove_file(preband.path);
  uint16_t status = kTrnOk;
  if (!trn_open(preband.path.c_str(), kTrnCloseOutFile, place.types, preband.file, status, true, {})) return status;
  if (status = copy_records(preband.file, records); status != kTrnOk) return status;
  // Declared before the bundles, so the trees outlive them; locals are destroyed in reverse order,
  // and the temporary file goes last.
  std::vector<TransactionItemPtr> trees;
  TrnBundleList bundles;
  if (status = trn_group_file(preband.file, carrier, trees, bundles); status != kTrnOk) return status;
  status = carrier.rating(reply, kTrnVerbPreband, &preband.file, bundles, carrier.user);
  // The output callback runs only after a successful rating, and its status becomes the result of
  // the request.
  if (status == kTrnOk && output) status = output(reply, preband.file, bundles, carrier.user);
  return status;
}
