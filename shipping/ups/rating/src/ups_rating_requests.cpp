/*
 * Connects UPS rating requests to the shared transaction functions, supplying the UPS record size,
 * callbacks, server state and file place. Start, rate and end work on the lists in the connection
 * context, so they must receive the same context. The other requests ignore it and use server
 * state or files. Each returns the shared function's status, narrowed to 16 bits.
 */
#include "ups/rating/ups_rating_requests.h"

#include <span>

#include "foundation/tm/tm_request_lists.h"
#include "ups/rating/ups_item_requests.h"
#include "ups/rating/ups_package_tokens.h"
#include "ups/rating/ups_rating.h"

namespace ups {

namespace {

// Adapts the package token reader to the callback form; whatever the reader returns is dropped
// here.
void read_list_state(TokenList* request, std::span<uint8_t> state) { ups_read_package_tokens(request, state); }

}  // namespace

int16_t ups_start_request(TokenList* request, TokenList* reply, UpsConnectionContext& context) {
  return static_cast<int16_t>(trn_start_list(request, reply, context.lists, sizeof(UpsPackageRecord), read_list_state,
                                             ups_server().hub));
}

int16_t ups_rate_request(TokenList* request, TokenList* reply, UpsConnectionContext& context) {
  return static_cast<int16_t>(trn_rate_list(request, reply, context.lists, ups_carrier_callbacks()));
}

int16_t ups_end_request(TokenList* request, TokenList* reply, UpsConnectionContext& context) {
  return static_cast<int16_t>(
      trn_end_list(request, reply, context.lists, ups_server().transactions, ups_carrier_callbacks()));
}

int16_t ups_band_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  UpsServer& server = ups_server();
  size_t index = 0;
  // The request names the shipper; the index found is used only to get the id that trn_process
  // needs.
  if (int16_t status = foundation::shp_get_shipper(request, 0, 0, &server.shippers, &index)) return status;
  const int shipper = server.shippers.head(index).id;
  return static_cast<int16_t>(
      trn_process(request, reply, ups_file_place(), shipper, ups_carrier_callbacks(), kTrnCloseOutAlone));
}

int16_t ups_rebundle_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  return static_cast<int16_t>(trn_rebundle(request, reply, ups_server().transactions, ups_carrier_callbacks()));
}

// Passes ups_reset_cwt as the UPS-specific step, and leaves the reply untouched.
int16_t ups_unband_request(TokenList* request, TokenList*, UpsConnectionContext&) {
  return static_cast<int16_t>(trn_unband(request, ups_file_place(), ups_reset_cwt));
}

}  // namespace ups
