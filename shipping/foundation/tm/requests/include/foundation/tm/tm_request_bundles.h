// Shipment bundles and the carrier's callbacks: the grouping callback collects packages into
// bundles, the rating callback rates the bundles and writes the charges into the reply (and, for the
// verbs that work on a file, into the packages' records).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_item.h"

struct TokenList;

// The verbs a rating callback is called with.
constexpr int16_t kTrnVerbBand = 2;        // a close-out, on its close-out file
constexpr int16_t kTrnVerbRate = 11;       // an open list
constexpr int16_t kTrnVerbEnd = 246;       // an open list at its end
constexpr int16_t kTrnVerbRebundle = 305;  // shipments of the transactions file
constexpr int16_t kTrnVerbPreband = 349;   // a pre-band, on its pre-band file

// One package of a bundle: its tree as grouped (valid while the bundle list lives) and, for a
// package of a file, its saved position there (0 for a package of an open list).
struct TrnBundleMember {
  TransactionItem* item = nullptr;
  uint32_t position = 0;
};

// A bundle; its flags and grouping key are the carrier's.
struct TrnBundle {
  uint32_t flags = 0;
  std::vector<uint8_t> key;
  std::vector<TrnBundleMember> members;
};

using TrnBundleList = std::vector<std::unique_ptr<TrnBundle>>;

// Adds the package to a bundle of the list: 0 or a status.
using TrnGroupingCallback = uint16_t (*)(TransactionItem& package, uint32_t position, TrnBundleList& bundles,
                                         void* user);
// Rates the bundles for the verb: 0 or a status. file is the file the packages are records of, or
// none for an open list.
using TrnRatingCallback = uint16_t (*)(TokenList* reply, int16_t verb, TransactionFile* file, TrnBundleList& bundles,
                                       void* user);
// Runs after a successful pre-band rating: 0 or a status.
using TrnPrebandOutputCallback = uint16_t (*)(TokenList* reply, TransactionFile& file, TrnBundleList& bundles,
                                              void* user);
// Adjusts a shipment before it returns to the transactions file.
using TrnUnbandRecordCallback = int (*)(TransactionItem& shipment);

struct TrnCarrierCallbacks {
  TrnGroupingCallback grouping = nullptr;
  TrnRatingCallback rating = nullptr;
  void* user = nullptr;
};

// For the rating callback. The verbs that work on a file (2, 305, 349) read the member's package
// again at its position (into holder) and write it back there; the others hand the member's own
// item through and write nothing.
TransactionItem* trn_fetch_for_verb(int16_t verb, TransactionFile* file, const TrnBundleMember& member,
                                    TransactionItemPtr& holder);
// 1/0.
[[nodiscard]] int trn_store_for_verb(int16_t verb, TransactionFile* file, const TrnBundleMember& member,
                       const TransactionItem& package);
void trn_release_for_verb(int16_t verb, TransactionItemPtr& holder);
