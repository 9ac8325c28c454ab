// The PLD requests as the dispatcher calls them.
#include "ups/pld/ups_pld_requests.h"

#include <string>

#include "ups/rating/ups_account_options.h"
#include "ups/pld/ups_pld_file.h"
#include "ups/pld/ups_pld_names.h"
#include "ups/pld/ups_pld_page.h"
#include "ups/pld/ups_pld_shipper.h"
#include "ups_link_tokens.h"

namespace ups {

namespace {

// Connects the request handlers to the PLD code: the shipper requests find their shipper first and
// hand on a copy of its record, while the two query requests pass their lists straight on. A
// nonzero status from a step is returned at once and the later steps are not run.
constexpr int16_t kUnexpectedContent = 2;

int16_t listing(TokenList* request, TokenList* reply, bool older_only) {
  size_t index = 0;
  const foundation::ShipperTable& table = ups_server().shippers;
  if (int16_t status = pld_find_shipper(request, table, true, index)) return status;
  return ups_list_transmissions(pld_shipper_at(table, index), older_only, reply);
}

}  // namespace

// The close-out name is taken from the reply, so an earlier step must have put it there. A shipper
// without PLD, or an index past the table, is no error and gives 0.
int16_t ups_band_pld(size_t shipper_index, TokenList* reply) {
  const foundation::ShipperTable& table = ups_server().shippers;
  if (shipper_index >= table.count() || !ups_shipper_pld(pld_shipper_at(table, shipper_index))) return 0;
  std::string close_out;
  if (!pld_checked_close_out(link_tokens::text(reply, link_tokens::kId), close_out)) return kUnexpectedContent;
  if (int16_t status = ups_next_pld_page(shipper_index, close_out.c_str())) return status;
  // The record is copied after the page step, so that changes this step makes to the table reach
  // the file.
  return pld_write_file(pld_shipper_at(ups_server().shippers, shipper_index), close_out);
}

int16_t ups_edi_request(TokenList* request, TokenList*, UpsConnectionContext&) {
  size_t index = 0;
  const foundation::ShipperTable& table = ups_server().shippers;
  if (int16_t status = pld_find_shipper(request, table, true, index)) return status;
  return ups_write_pld_file(pld_shipper_at(table, index), request);
}

int16_t ups_list_transmit_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  return listing(request, reply, false);
}

int16_t ups_list_del_transmit_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  return listing(request, reply, true);
}

int16_t ups_query_shipfile_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  return ups_query_pickup_records(request, reply);
}

int16_t ups_query_record_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  return ups_query_records(request, reply);
}

}  // namespace ups
