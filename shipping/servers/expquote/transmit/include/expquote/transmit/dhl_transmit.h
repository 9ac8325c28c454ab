// TRANSMIT, a row of the dispatcher: a closed band becomes the carrier's manifest file, written to
// a mapped drive or sent by FTP through the site's TRANSMIT.CMD.
#pragma once

#include <cstdint>

#include "expquote/tables/dhl_server_state.h"

struct TokenList;

namespace dhl {

[[nodiscard]] int16_t dhl_transmit_request(TokenList* request, TokenList* reply, DhlConnectionContext& context);

}  // namespace dhl
