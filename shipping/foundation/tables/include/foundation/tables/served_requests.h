// The rows of a carrier's rate server that the foundation serves as they are: Transaction Manager
// listings, queries and deletions, format-module printing, REFRESH SHIPPER and the shipper's lock
// at the shipping server. A server's dispatch table names them as served_print<Carrier> and so
// on, where Carrier gives what they need of that server:
//   Context                the server's connection context, with its current PRINT `document`
//   server()               the process's state: resources, shippers, transactions and hub
//   kCarrier, kProgram     the carrier's and the server's numbers
//   transactions_place()   where the transactions and close-out files are
//   field_rows()           the switch table's rows
//   reload_shippers()      frees the shipper information and loads it again: 0 or a status
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/tables/fmt_host.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tm/tm_layout.h"
#include "foundation/tm/tm_request_close_out.h"
#include "foundation/tm/tm_request_listings.h"
#include "foundation/tm/tm_request_query.h"
#include "foundation/tm/tm_request_shipments.h"

struct TokenList;

namespace foundation {

// The request's shipper, which must be in use: 0 with its id, or the status.
int16_t served_in_use_shipper(TokenList* request, const ShipperTable* shippers, int16_t* id);

template <typename Carrier>
FormatHostData served_host_data() {
  return FormatHostData{&Carrier::server().shippers, &Carrier::server().transactions};
}

// LIST PRINT
template <typename Carrier>
int16_t served_list_print(TokenList* request, TokenList* reply, typename Carrier::Context&) {
  FormatHostData data = served_host_data<Carrier>();
  return fmt_list_print(request, reply, &data);
}

// LIST DEL and the other listings of the carrier's close-out files
template <typename Carrier>
int16_t served_list_close_outs(TokenList* request, TokenList* reply, typename Carrier::Context&) {
  int16_t shipper = 0;
  if (int16_t status = served_in_use_shipper(request, &Carrier::server().shippers, &shipper); status != 0) {
    return status;
  }
  TrnCloseOutSelection selection;
  selection.carrier = Carrier::kCarrier;
  selection.shipper = shipper;
  const TrnFilePlace place = Carrier::transactions_place();
  return static_cast<int16_t>(trn_list_unbanded(selection, place.directory, place.types, false, reply));
}

// MORE
template <typename Carrier>
int16_t served_more_output(TokenList*, TokenList* reply, typename Carrier::Context& context) {
  return fmt_output(&context.document, reply);
}

// PRINT
template <typename Carrier>
int16_t served_print(TokenList* request, TokenList* reply, typename Carrier::Context& context) {
  const FormatHostData data = served_host_data<Carrier>();
  return fmt_print(&context.document, request, reply, &data, sizeof data);
}

// CANCEL, CONTENTS
template <typename Carrier>
int16_t served_nothing_to_do(TokenList*, TokenList*, typename Carrier::Context&) {
  return 0;
}

// VOID
template <typename Carrier>
int16_t served_void_record(TokenList* request, TokenList*, typename Carrier::Context&) {
  return static_cast<int16_t>(trn_void_record(request, Carrier::server().transactions, nullptr));
}

// DEL
template <typename Carrier>
int16_t served_delete_files(TokenList* request, TokenList*, typename Carrier::Context&) {
  return static_cast<int16_t>(trn_delete_id_files(request, Carrier::transactions_place().directory));
}

// QUERY ITEM
template <typename Carrier>
int16_t served_query_item(TokenList* request, TokenList* reply, typename Carrier::Context&) {
  const std::vector<FieldRow> fields = Carrier::field_rows();
  const TrnFilePlace place = Carrier::transactions_place();
  return static_cast<int16_t>(
      trn_query_item(request, reply, Carrier::server().transactions, fields, place.directory, place.types));
}

// QUERY PRINT
template <typename Carrier>
int16_t served_query_print(TokenList* request, TokenList* reply, typename Carrier::Context&) {
  return fmt_query_print(request, reply);
}

// REFRESH SHIPPER
template <typename Carrier>
int16_t served_refresh_shippers(TokenList*, TokenList*, typename Carrier::Context&) {
  return Carrier::reload_shippers();
}

// LOCK SHIPPER
template <typename Carrier>
int16_t served_lock_shipper(TokenList* request, TokenList*, typename Carrier::Context&) {
  auto& server = Carrier::server();
  return shp_lock(request, *server.resources, &server.shippers, server.hub, Carrier::kProgram);
}

// UNLOCK SHIPPER
template <typename Carrier>
int16_t served_unlock_shipper(TokenList* request, TokenList*, typename Carrier::Context&) {
  auto& server = Carrier::server();
  return shp_unlock(request, *server.resources, &server.shippers, server.hub, Carrier::kProgram);
}

}  // namespace foundation
