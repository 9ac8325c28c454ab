// The rate server's requests on packages: ITEM, QUERY TRACKNBR, QUERY GNDSAVER, and UNBAND's
// record callback.
#pragma once

#include <cstdint>

#include "foundation/tables/shipper_table.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_item.h"
#include "ups/rating/ups_rating.h"
#include "ups/rating/ups_routing.h"
#include "ups/data/ups_server_state.h"

struct IpcConnection;
struct TokenList;

namespace ups {

// What the package requests work with; the rate server's own unless a caller sets another.
struct UpsItemEnvironment {
  RoutingTables routing;
  foundation::ShipperTable* shippers = nullptr;
  const TransactionFile* file = nullptr;  // the program's item sizes
  UpsRatingContext* rating = nullptr;     // the grouping callback's; none: the server's
  IpcConnection* hub = nullptr;           // MSN from the shipping server; none: local numbers
  int16_t holiday_list = kUpsCarrier;     // the date list of the carrier's holidays
};

[[nodiscard]] UpsItemEnvironment ups_server_item_environment();

// ITEM: one package of the open shipment list LISTID, checked, routed, numbered and added.
[[nodiscard]] int16_t ups_add_item(TokenList* request, TokenList* reply, UpsConnectionContext& context);
[[nodiscard]] int16_t ups_add_item_in(const UpsItemEnvironment& environment, TokenList* request, TokenList* reply,
                        UpsConnectionContext& context);

// QUERY TRACKNBR: a tracking number for the package the request describes (the serial is used up).
[[nodiscard]] int16_t ups_query_tracking_number(TokenList* request, TokenList* reply, UpsConnectionContext& context);
[[nodiscard]] int16_t ups_query_tracking_number_in(const UpsItemEnvironment& environment, TokenList* request, TokenList* reply);

// QUERY GNDSAVER: VALUE answers whether the package would be rated with GroundSaver.
[[nodiscard]] int16_t ups_query_groundsaver(TokenList* request, TokenList* reply, UpsConnectionContext& context);
[[nodiscard]] int16_t ups_query_groundsaver_in(const UpsItemEnvironment& environment, TokenList* request, TokenList* reply);

// UNBAND's record callback: a domestic package loses its bundle id and stored shares (1); other
// packages stay as they are (0).
int ups_reset_cwt(TransactionItem& shipment);

}  // namespace ups
