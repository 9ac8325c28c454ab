// START, RATE and END of open shipment lists.
#include "foundation/tm/tm_request_lists.h"

#include <algorithm>

#include "foundation/ipc/tm_request_tokens.h"
#include "foundation/tm/tm_request_numbers.h"
#include "foundation/tm/tm_request_status.h"
#include "foundation/tm/tm_request_step.h"
#include "foundation/tm/tm_status.h"

namespace {

using namespace trn_tokens;

// Keeps open shipment lists in a chain from START to END and finds them there by id. Packages are
// grouped into the bundles of their list as they are added, and rating works on those bundles in
// memory. END rates a manifest list a last time, stores its packages in the transactions file as
// one step and takes the list out of the chain.
auto find_in(ShipmentListChain& chain, int32_t id) {
  return std::find_if(chain.begin(), chain.end(), [&](const auto& list) { return list->id == id; });
}

// The list the request names, or the status why none.
uint16_t named_list(TokenList* request, ShipmentListChain& chain, ShipmentListChain::iterator& found) {
  int32_t id = 0;
  // A request without a usable list id is an invalid command; an id that is not in the chain is an
  // invalid shipment id.
  if (!long_value(request, kListId, 0, 0, id)) return kTrnInvalidCommand;
  found = find_in(chain, id);
  return found == chain.end() ? kTrnInvalidShipmentId : kTrnOk;
}

// Every package or none.
uint16_t store_packages(const ShipmentList& list, TransactionFile& transactions) {
  TrnStep step({&transactions});
  // A conflicting task is passed on as it is, so the caller can tell a busy file from a failed
  // write.
  if (!step.begun()) return step.status() == kTrnConflictingTask ? kTrnConflictingTask : kTrnWriteFailed;
  for (const auto& package : list.packages)
    if (trn_step_insert_tree(transactions, *package) != 0) return kTrnWriteFailed;
  // The commit comes after the last insert. An early return above leaves the step uncommitted, and
  // that is what keeps the packages together.
  return step.commit() ? kTrnOk : kTrnWriteFailed;
}

}  // namespace

// The chain keeps ownership; the pointer is good only until the list is erased, as trn_end_list
// does.
ShipmentList* trn_find_list(ShipmentListChain& chain, int32_t id) {
  auto found = find_in(chain, id);
  return found == chain.end() ? nullptr : found->get();
}

uint16_t trn_start_list(TokenList* request, TokenList* reply, ShipmentListChain& chain, size_t state_size,
                        TrnListStateReader reader, IpcConnection* server) {
  bool manifest = false;
  boolean(request, kManifest, 0, manifest);
  auto list = std::make_unique<ShipmentList>();
  list->flags = manifest ? kTrnListManifest : 0;
  list->state.assign(state_size, 0);
  if (reader) reader(request, list->state);
  // An id in the request wins. Otherwise a manifest list gets its number from the server and other
  // lists count down locally, the first one being -1.
  if (!long_value(request, kListId, 0, 0, list->id)) {
    if (uint16_t status = trn_next_number(kTrnNumberMli, manifest, server, list->id); status != kTrnOk) return status;
  }
  // Copied out because the list may be moved into the chain on the next line, after which the
  // pointer here is null.
  const int32_t id = list->id;
  // When the id is already in the chain, the existing list stays with its packages and the new one
  // is dropped. The reply names the id either way.
  if (trn_find_list(chain, id) == nullptr) chain.push_back(std::move(list));
  add_long(reply, kListId, 0, id);
  return kTrnOk;
}

uint16_t trn_list_add_package(ShipmentList& list, TransactionItemPtr package, const TrnCarrierCallbacks& carrier) {
  // The list owns the package before the carrier groups it. If grouping fails, the package is
  // taken out again and destroyed, so the list holds only grouped packages.
  list.packages.push_back(std::move(package));
  const uint16_t status = carrier.grouping(*list.packages.back(), 0, list.bundles, carrier.user);
  if (status != kTrnOk) list.packages.pop_back();
  return status;
}

uint16_t trn_call_on_list(TokenList* request, TokenList* reply, ShipmentListChain& chain, int16_t verb,
                          const TrnCarrierCallbacks& carrier) {
  ShipmentListChain::iterator found;
  if (uint16_t status = named_list(request, chain, found); status != kTrnOk) return status;
  // No file is passed, since the packages of an open list are held in memory until END stores
  // them.
  return carrier.rating(reply, verb, nullptr, (*found)->bundles, carrier.user);
}

uint16_t trn_rate_list(TokenList* request, TokenList* reply, ShipmentListChain& chain,
                       const TrnCarrierCallbacks& carrier) {
  return trn_call_on_list(request, reply, chain, kTrnVerbRate, carrier);
}

uint16_t trn_end_list(TokenList* request, TokenList* reply, ShipmentListChain& chain, TransactionFile& transactions,
                      const TrnCarrierCallbacks& carrier) {
  ShipmentListChain::iterator found;
  if (uint16_t status = named_list(request, chain, found); status != kTrnOk) return status;
  bool drop = false;
  boolean(request, kDelete, 0, drop);
  uint16_t status = kTrnOk;
  ShipmentList& list = **found;
  // Only a manifest list that is not to be deleted is rated and stored; any other list is just
  // dropped. Packages are stored only after the rating has succeeded.
  if ((list.flags & kTrnListManifest) && !drop) {
    status = carrier.rating(reply, kTrnVerbEnd, nullptr, list.bundles, carrier.user);
    if (status == kTrnOk) status = store_packages(list, transactions);
  }
  // This must stay behind the last use of the reference above, which points into the chain. It
  // also runs after a failed rating or store, so a second END with the same id gets
  // kTrnInvalidShipmentId.
  chain.erase(found);
  return status;
}
