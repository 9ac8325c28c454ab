// REBUNDLE: named shipments grouped and rated again.
#include <vector>

#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_request_close_out.h"
#include "foundation/tm/tm_status.h"
#include "foundation/ipc/tm_request_tokens.h"

// Reads the shipments named by MSN from the transactions file, has the carrier group them one
// after another, and rates all the bundles together. The trees are kept until the rating is done.
uint16_t trn_rebundle(TokenList* request, TokenList* reply, TransactionFile& transactions,
                      const TrnCarrierCallbacks& carrier) {
  std::vector<TransactionItemPtr> trees;
  TrnBundleList bundles;
  int32_t msn = 0;
  for (uint32_t n = 0; trn_tokens::has(request, trn_tokens::kMsn, n); ++n) {
    TransactionItemPtr tree;
    uint32_t position = 0;
    // An MSN that cannot be read or found is skipped: of 7, 8 and 9 with 8 missing, 7 and 9 are
    // rated. Only when none is found does the request fail.
    if (!trn_tokens::long_value(request, trn_tokens::kMsn, n, 0, msn) ||
        !trn_get_equal(transactions, msn, tree, position))
      continue;
    trees.push_back(std::move(tree));
    if (uint16_t status = carrier.grouping(*trees.back(), position, bundles, carrier.user); status != kTrnOk)
      return status;
  }
  if (trees.empty()) return kTrnUnknownPackage;
  return carrier.rating(reply, kTrnVerbRebundle, &transactions, bundles, carrier.user);
}
