// What the close-out, the pre-band and the recovery share: which shipments a close-out of a
// shipper's day takes, the copies of stored records collected by a walk, and the grouping of a
// file's packages into bundles.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_item.h"
#include "foundation/tm/tm_request_bundles.h"

struct TokenList;

// A shipper's day (and, when given, one SERVICE value) as a close-out selects it.
struct TrnDaySelection {
  int shipper = 0;
  int16_t day = 0;  // the day number of a DateLong
  bool has_service = false;
  uint16_t service = 0;

  // The shipment's shipper, day and SERVICE match, and it is not kept out (DONTBAND).
  bool takes(std::span<const uint8_t> record) const;
};

// Reads 118 ID (the day, a DateLong) and 78 SERVICE (optional); false without ID.
[[nodiscard]] bool trn_read_day_selection(TokenList* request, int shipper, TrnDaySelection& selection);

struct TrnStoredRecord {
  uint32_t position = 0;
  int32_t msn = 0;
  std::vector<uint8_t> bytes;
};

enum class TrnWalkChoice { kPass, kTake, kStop };
using TrnRecordChooser = std::function<TrnWalkChoice(std::span<const uint8_t> record)>;

// Copies, in key order, the stored shipments that choose takes, up to the first one it stops at.
// kTrnOk, or the status of a failed read.
[[nodiscard]] uint16_t trn_collect_records(TransactionFile& file, const TrnRecordChooser& choose, std::vector<TrnStoredRecord>& out);

// The trees of a file's shipments in physical order, each given to the grouping callback with
// its position. The trees stay alive in trees while the bundles point at them. kTrnOk, the
// callback's status or the status of a failed read.
[[nodiscard]] uint16_t trn_group_file(TransactionFile& file, const TrnCarrierCallbacks& carrier,
                        std::vector<TransactionItemPtr>& trees, TrnBundleList& bundles);
