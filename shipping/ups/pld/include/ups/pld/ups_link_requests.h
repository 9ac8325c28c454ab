// The requests that drive the carrier's link library. Each runs under the process's link mutex
// (INIT and READ also behind the request gate), taken by the dispatcher.
#pragma once

#include <cstdint>

#include "ups/data/ups_server_state.h"

struct TokenList;

namespace ups {

// The link operation named by the request's TRANSMIT (187) value, 1 to 21 (else 3). Mode 0 is
// QUERY TRANSMIT; mode 1 the shorthands, where the modem list gives no error text and mail
// listing answers CODE 999 with a hint.
[[nodiscard]] int16_t ulink_operation(TokenList* request, TokenList* reply, int mode);
// Commissioning (mode 0, INIT) and reading the shipper information (mode 1, READ).
[[nodiscard]] int16_t ulink_commission(TokenList* request, TokenList* reply, int mode);
// TRANSMIT: the upload of a PLD file, or its offload to a disk with FILENAME.
[[nodiscard]] int16_t ulink_transmit(TokenList* request, TokenList* reply);

// QUERY TRANSMIT.
[[nodiscard]] int16_t ups_query_transmit_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
// OPEN, CLOSE and LIST MESSAGE: the request becomes QUERY TRANSMIT with 8, 9 or 18 (mode 1).
[[nodiscard]] int16_t ups_open_link_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
[[nodiscard]] int16_t ups_close_link_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
[[nodiscard]] int16_t ups_list_message_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
// INIT and READ.
[[nodiscard]] int16_t ups_init_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
[[nodiscard]] int16_t ups_read_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
// TRANSMIT.
[[nodiscard]] int16_t ups_transmit_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);

}  // namespace ups
