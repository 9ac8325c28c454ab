// The rate server's requests on shipment lists and close-outs, each the Transaction Manager's
// handling with the UPS grouping and rating callbacks: START, RATE, END, BAND, REBUNDLE, UNBAND.
#pragma once

#include <cstdint>

#include "foundation/tm/tm_request_close_out.h"
#include "ups/data/ups_server_state.h"

struct TokenList;

namespace ups {

// Where the server's Transaction Manager files are: its transactions file in the working
// directory, carrier 2, the UPS item types.
[[nodiscard]] TrnFilePlace ups_file_place();

// START: a shipment list whose state is a package record filled from the request.
[[nodiscard]] int16_t ups_start_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
// RATE: the list LISTID rated; the thirteen totals in the reply.
[[nodiscard]] int16_t ups_rate_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
// END: the list LISTID rated and (MANIFEST) stored, then freed.
[[nodiscard]] int16_t ups_end_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
// BAND: the enabled shipper's close-out, rated with verb 2. What follows for a PLD shipper is the
// caller's.
[[nodiscard]] int16_t ups_band_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
// REBUNDLE: the MSN items grouped and rated again.
[[nodiscard]] int16_t ups_rebundle_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
// UNBAND: a close-out file's shipments back into the transactions file, through ups_reset_cwt.
[[nodiscard]] int16_t ups_unband_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);

}  // namespace ups
