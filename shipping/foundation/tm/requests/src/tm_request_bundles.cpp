// Packages of a bundle as the rating callback reads and writes them.
#include "foundation/tm/tm_request_bundles.h"

#include "foundation/tm/tm_records.h"

namespace {

// Fetch, store and release all ask this, so a rating callback can make the same three calls for
// each verb; with 11 or 246 it changes the member's own item in place.
bool works_on_file(int16_t verb) { return verb == kTrnVerbBand || verb == kTrnVerbRebundle || verb == kTrnVerbPreband; }

}  // namespace

TransactionItem* trn_fetch_for_verb(int16_t verb, TransactionFile* file, const TrnBundleMember& member,
                                    TransactionItemPtr& holder) {
  if (!works_on_file(verb)) return member.item;
  if (file == nullptr || !trn_read_at_converted(*file, member.position, holder)) return nullptr;
  // The tree belongs to holder, so the pointer is good only until holder is reset or read into
  // again.
  return holder.get();
}

int trn_store_for_verb(int16_t verb, TransactionFile* file, const TrnBundleMember& member,
                       const TransactionItem& package) {
  if (!works_on_file(verb)) return 1;
  return file != nullptr && trn_write(*file, package, &member.position);
}

void trn_release_for_verb(int16_t verb, TransactionItemPtr& holder) {
  if (works_on_file(verb)) holder.reset();
}
