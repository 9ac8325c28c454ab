// The rows the foundation serves: Transaction Manager listings and deletions, format-module
// printing, and the shipper's lock at the shipping server.
#include "foundation/tables/fmt_host.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tm/tm_request_listings.h"
#include "foundation/tm/tm_request_query.h"
#include "foundation/tm/tm_request_shipments.h"
#include "foundation/ipc/token_stubs.h"
#include "kmrtoken/token_ids.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_request_handlers.h"
#include "ups_transactions.h"

namespace ups {
namespace {

// The request's shipper, which must be in use.
int16_t in_use_shipper(TokenList* request, int16_t* id) {
  size_t index = 0;
  UpsServer& server = ups_server();
  if (int16_t status = foundation::shp_get_shipper(request, 0, 0, &server.shippers, &index); status != 0) return status;
  *id = server.shippers.head(index).id;
  return 0;
}

foundation::FormatHostData host_data() { return foundation::FormatHostData{&ups_server().shippers, &ups_server().transactions}; }

}  // namespace

int16_t ups_list_bands(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  int16_t shipper = 0;
  if (int16_t status = in_use_shipper(request, &shipper); status != 0) return status;
  int32_t service = -1;
  if (foundation::tok_get_long(request, TOKEN_SERVICE, 0, 0, 1, &service) == 0) service = -1;
  return static_cast<int16_t>(trn_list_bands(ups_server().transactions, shipper, service, reply));
}

int16_t ups_list_print(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  foundation::FormatHostData data = host_data();
  return foundation::fmt_list_print(request, reply, &data);
}

int16_t ups_list_close_outs(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  int16_t shipper = 0;
  if (int16_t status = in_use_shipper(request, &shipper); status != 0) return status;
  TrnCloseOutSelection selection;
  selection.carrier = kUpsCarrier;
  selection.shipper = shipper;
  const TrnFilePlace place = ups_transactions_place();
  return static_cast<int16_t>(trn_list_unbanded(selection, place.directory, place.types, false, reply));
}

int16_t ups_more_output(TokenList*, TokenList* reply, UpsConnectionContext& context) {
  return foundation::fmt_output(&context.document, reply);
}

int16_t ups_print(TokenList* request, TokenList* reply, UpsConnectionContext& context) {
  const foundation::FormatHostData data = host_data();
  return foundation::fmt_print(&context.document, request, reply, &data, sizeof data);
}

int16_t ups_nothing_to_do(TokenList*, TokenList*, UpsConnectionContext&) { return 0; }

int16_t ups_void_record(TokenList* request, TokenList*, UpsConnectionContext&) {
  return static_cast<int16_t>(trn_void_record(request, ups_server().transactions, nullptr));
}

int16_t ups_delete_files(TokenList* request, TokenList*, UpsConnectionContext&) {
  return static_cast<int16_t>(trn_delete_id_files(request, ups_transactions_place().directory));
}

int16_t ups_query_item(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  const std::vector<FieldRow> fields = ups_field_rows();
  const TrnFilePlace place = ups_transactions_place();
  return static_cast<int16_t>(
      trn_query_item(request, reply, ups_server().transactions, fields, place.directory, place.types));
}

int16_t ups_query_print(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  return foundation::fmt_query_print(request, reply);
}

int16_t ups_refresh_shippers(TokenList*, TokenList*, UpsConnectionContext&) {
  ups_free_shippers();
  return ups_load_shippers();
}

int16_t ups_lock_shipper(TokenList* request, TokenList*, UpsConnectionContext&) {
  UpsServer& server = ups_server();
  return foundation::shp_lock(request, *server.resources, &server.shippers, server.hub, kUpsProgram);
}

int16_t ups_unlock_shipper(TokenList* request, TokenList*, UpsConnectionContext&) {
  UpsServer& server = ups_server();
  return foundation::shp_unlock(request, *server.resources, &server.shippers, server.hub, kUpsProgram);
}

}  // namespace ups
