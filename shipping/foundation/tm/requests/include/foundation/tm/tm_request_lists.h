// Open shipment lists: the chain of lists a client connection holds from START to END (or to the
// connection's end), their packages and bundles, and the requests on them (START, RATE, END).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_item.h"
#include "foundation/tm/tm_request_bundles.h"

struct IpcConnection;
struct TokenList;

constexpr uint32_t kTrnListManifest = 0x0001;  // the list is stored in the transactions file at its end

struct ShipmentList {
  int32_t id = 0;
  uint32_t flags = 0;
  std::vector<uint8_t> state;  // the carrier's list state
  std::vector<TransactionItemPtr> packages;
  TrnBundleList bundles;  // members point at the packages above
};

using ShipmentListChain = std::vector<std::unique_ptr<ShipmentList>>;

// Fills a new list's state from the request.
using TrnListStateReader = void (*)(TokenList* request, std::span<uint8_t> state);

// START: 54 MANIFEST (optional), 244 LISTID (optional). A new list with a zero-filled state of
// state_size bytes, filled by reader; without LISTID it gets the next MLI (from the shipping server
// over server for a MANIFEST list, else local). It joins the chain unless a list of that id is
// there already. Reply 244 LISTID.
[[nodiscard]] uint16_t trn_start_list(TokenList* request, TokenList* reply, ShipmentListChain& chain, size_t state_size,
                        TrnListStateReader reader, IpcConnection* server);
ShipmentList* trn_find_list(ShipmentListChain& chain, int32_t id);
// Appends a package to the list and has the grouping callback put it into a bundle; a package the
// callback refuses leaves the list again. 0 or the callback's status.
[[nodiscard]] uint16_t trn_list_add_package(ShipmentList& list, TransactionItemPtr package, const TrnCarrierCallbacks& carrier);

// 244 LISTID (3 without, 39 when no list has it): the rating callback with the verb on the list.
[[nodiscard]] uint16_t trn_call_on_list(TokenList* request, TokenList* reply, ShipmentListChain& chain, int16_t verb,
                          const TrnCarrierCallbacks& carrier);
// RATE: trn_call_on_list with verb 11.
[[nodiscard]] uint16_t trn_rate_list(TokenList* request, TokenList* reply, ShipmentListChain& chain,
                       const TrnCarrierCallbacks& carrier);
// END: 244 LISTID, 243 DELETE (optional). A MANIFEST list without DELETE is rated with verb 246 and,
// when that gives 0, all its packages are stored in the transactions file in one step (none of them
// when one cannot be: 50). The list is freed in any case.
[[nodiscard]] uint16_t trn_end_list(TokenList* request, TokenList* reply, ShipmentListChain& chain, TransactionFile& transactions,
                      const TrnCarrierCallbacks& carrier);
