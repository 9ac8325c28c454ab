// The rows the foundation serves: Transaction Manager listings and deletions, format-module
// printing, and the shipper's lock at the shipping server.
#include "dhl_request_handlers.h"
#include "dhl_shippers.h"
#include "dhl_transactions.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tables/fmt_host.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tm/tm_request_listings.h"
#include "foundation/tm/tm_request_query.h"
#include "foundation/tm/tm_request_shipments.h"
#include "kmrtoken/token_ids.h"

namespace dhl {
namespace {

// Finds the shipper the request refers to in the loaded table and gives its id. On any other
// status than 0 the id is left as it was.
int16_t in_use_shipper(TokenList* request, int16_t* id) {
  size_t index = 0;
  DhlServer& server = dhl_server();
  if (int16_t status = foundation::shp_get_shipper(request, 0, 0, &server.shippers, &index); status != 0) return status;
  *id = server.shippers.head(index).id;
  return 0;
}

// Holds pointers into the process-wide state, not copies, so printing sees the tables as they are
// at the time of the call.
foundation::FormatHostData host_data() {
  return foundation::FormatHostData{&dhl_server().shippers, &dhl_server().transactions};
}

}  // namespace

// Lists the bands of the one shipper the request refers to; when that shipper is not found, its
// status is the answer and the reply stays untouched.
int16_t dhl_list_bands(TokenList* request, TokenList* reply, DhlConnectionContext&) {
  int16_t shipper = 0;
  if (int16_t status = in_use_shipper(request, &shipper); status != 0) return status;
  return static_cast<int16_t>(trn_list_bands(dhl_server().transactions, shipper, -1, reply));
}

int16_t dhl_list_print(TokenList* request, TokenList* reply, DhlConnectionContext&) {
  foundation::FormatHostData data = host_data();
  return foundation::fmt_list_print(request, reply, &data);
}

// Both the closed bands to delete and those to transmit are the carrier's close-out files.
int16_t dhl_list_close_outs(TokenList* request, TokenList* reply, DhlConnectionContext&) {
  int16_t shipper = 0;
  if (int16_t status = in_use_shipper(request, &shipper); status != 0) return status;
  // Both carrier and shipper are set, so the listing is narrowed to this shipper's DHL files.
  TrnCloseOutSelection selection;
  selection.carrier = kDhlCarrier;
  selection.shipper = shipper;
  const TrnFilePlace place = dhl_transactions_place();
  return static_cast<int16_t>(trn_list_unbanded(selection, place.directory, place.types, false, reply));
}

// Goes on with the document that dhl_print works on. It is kept in the connection's context, so
// clients printing at the same time do not mix their output.
int16_t dhl_more_output(TokenList*, TokenList* reply, DhlConnectionContext& context) {
  return foundation::fmt_output(&context.document, reply);
}

// Passes the address of the context's document pointer, which lets the foundation set or replace
// the document for later calls of dhl_more_output.
int16_t dhl_print(TokenList* request, TokenList* reply, DhlConnectionContext& context) {
  const foundation::FormatHostData data = host_data();
  return foundation::fmt_print(&context.document, request, reply, &data, sizeof data);
}

// Answers success and leaves the reply as it is, so a command bound to it is accepted without any
// work.
int16_t dhl_nothing_to_do(TokenList*, TokenList*, DhlConnectionContext&) { return 0; }

int16_t dhl_void_record(TokenList* request, TokenList*, DhlConnectionContext&) {
  return static_cast<int16_t>(trn_void_record(request, dhl_server().transactions, nullptr));
}

// The directory comes from the server's own transactions place, the same one the listings and
// queries use.
int16_t dhl_delete_files(TokenList* request, TokenList*, DhlConnectionContext&) {
  return static_cast<int16_t>(trn_delete_id_files(request, dhl_transactions_place().directory));
}

int16_t dhl_query_item(TokenList* request, TokenList* reply, DhlConnectionContext&) {
  const std::vector<FieldRow> fields = dhl_field_rows();
  const TrnFilePlace place = dhl_transactions_place();
  return static_cast<int16_t>(
      trn_query_item(request, reply, dhl_server().transactions, fields, place.directory, place.types));
}

int16_t dhl_query_print(TokenList* request, TokenList* reply, DhlConnectionContext&) {
  return foundation::fmt_query_print(request, reply);
}

// The old table is dropped before the new one is read, so a failed load does not bring the former
// shippers back.
int16_t dhl_refresh_shippers(TokenList*, TokenList*, DhlConnectionContext&) {
  dhl_free_shippers();
  return dhl_load_shippers();
}

// Uses the registration connection to the shipping server; dhl_unlock_shipper must pass the same
// program number to name the same holder.
int16_t dhl_lock_shipper(TokenList* request, TokenList*, DhlConnectionContext&) {
  DhlServer& server = dhl_server();
  return foundation::shp_lock(request, *server.resources, &server.shippers, server.hub, kDhlProgram);
}

int16_t dhl_unlock_shipper(TokenList* request, TokenList*, DhlConnectionContext&) {
  DhlServer& server = dhl_server();
  return foundation::shp_unlock(request, *server.resources, &server.shippers, server.hub, kDhlProgram);
}

}  // namespace dhl
