// Selecting, collecting and grouping the shipments of a file.
#include "tm_request_walks.h"

#include <cstddef>

#include "foundation/tm/tm_layout.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_status.h"
#include "foundation/ipc/tm_request_tokens.h"

// Decides whether a raw record belongs to a shipper's day, fills that selection from a request,
// and walks a file either over raw records or over whole trees. The raw walk lets a chooser pass,
// copy or stop, and the tree walk hands each tree to the carrier's grouping. A walk that runs out
// returns the file's last status, which tells a plain end from a failed read.
bool TrnDaySelection::takes(std::span<const uint8_t> record) const {
  if (record.size() < sizeof(RecordHeader)) return false;
  const RecordHeader head = load_as<RecordHeader>(record.data());
  return head.shipper_id == shipper && (!has_service || head.match_value == service) &&
         static_cast<int16_t>(head.ship_date >> 16) == day && head.dontband == 0;
}

bool trn_read_day_selection(TokenList* request, int shipper, TrnDaySelection& selection) {
  int32_t id = 0;
  if (!trn_tokens::long_value(request, trn_tokens::kId, 0, 0, id)) return false;
  selection.shipper = shipper;
  // The day is the upper half: 393216000 (6000 << 16) gives 6000, and -1 gives day -1.
  selection.day = static_cast<int16_t>(static_cast<uint32_t>(id) >> 16);
  int16_t service = 0;
  selection.has_service = trn_tokens::short_value(request, trn_tokens::kService, 0, 0, service);
  selection.service = static_cast<uint16_t>(service);
  return true;
}

uint16_t trn_collect_records(TransactionFile& file, const TrnRecordChooser& choose, std::vector<TrnStoredRecord>& out) {
  std::span<const uint8_t> record;
  uint32_t position = 0;
  for (int ok = trn_raw_first(file, record, position); ok; ok = trn_raw_next(file, record, position)) {
    const TrnWalkChoice choice = choose(record);
    // The record that stops the walk is not copied, while those taken before it stay in out.
    if (choice == TrnWalkChoice::kStop) return kTrnOk;
    if (choice == TrnWalkChoice::kTake)
      out.push_back(TrnStoredRecord{
          position, load_as<int32_t>(record.data() + offsetof(RecordHeader, msn)), {record.begin(), record.end()}});
  }
  return file.last_status;
}

uint16_t trn_group_file(TransactionFile& file, const TrnCarrierCallbacks& carrier,
                        std::vector<TransactionItemPtr>& trees, TrnBundleList& bundles) {
  TransactionItemPtr tree;
  uint32_t position = 0;
  for (int ok = trn_step_first(file, tree, position); ok; ok = trn_step_next(file, tree, position)) {
    // The tree moves into trees first, because the bundles may keep its address after this loop
    // has reused tree.
    trees.push_back(std::move(tree));
    if (uint16_t status = carrier.grouping(*trees.back(), position, bundles, carrier.user); status != kTrnOk)
      return status;
  }
  return file.last_status;
}
