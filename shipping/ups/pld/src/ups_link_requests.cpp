// The link requests as the dispatcher calls them; the shorthands become QUERY TRANSMIT.
#include "ups/pld/ups_link_requests.h"

#include "ups_link_tokens.h"

namespace ups {

namespace {

// The QUERY and TRANSMIT items are added to the caller's own request list, so it stays changed
// after the call. Mode 1 selects the shorthand form of the reply: ups_list_message_request gets a
// readable message where mode 0 would give raw values.
int16_t as_query_transmit(TokenList* request, TokenList* reply, int16_t operation) {
  foundation::tok_start_add(request);
  foundation::tok_add(request, link_tokens::kQuery);
  link_tokens::add_short(request, link_tokens::kTransmit, operation);
  return ulink_operation(request, reply, 1);
}

}  // namespace

int16_t ups_query_transmit_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  return ulink_operation(request, reply, 0);
}

int16_t ups_open_link_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  return as_query_transmit(request, reply, 8);
}

int16_t ups_close_link_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  return as_query_transmit(request, reply, 9);
}

int16_t ups_list_message_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  return as_query_transmit(request, reply, 18);
}

int16_t ups_init_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  // Mode 0 runs the commissioning path and mode 1, in ups_read_request, the mail path. Both share
  // the final steps that store the mailbox and books.
  return ulink_commission(request, reply, 0);
}

int16_t ups_read_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  return ulink_commission(request, reply, 1);
}

int16_t ups_transmit_request(TokenList* request, TokenList* reply, UpsConnectionContext&) {
  return ulink_transmit(request, reply);
}

}  // namespace ups
