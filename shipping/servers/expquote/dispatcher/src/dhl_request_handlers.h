// The handlers of the dispatcher's rows, and what the rows the foundation serves need of
// EXPQUOTE.
#pragma once

#include <cstdint>
#include <vector>

#include "expquote/tables/dhl_server_state.h"
#include "expquote/transmit/dhl_transmit.h"
#include "foundation/tm/tm_layout.h"
#include "foundation/tm/tm_request_close_out.h"

struct TokenList;

namespace dhl {

#define DHL_HANDLER(name) \
  [[nodiscard]] int16_t name(TokenList* request, TokenList* reply, DhlConnectionContext& context)

DHL_HANDLER(dhl_list_bands);        // LIST BAND
DHL_HANDLER(dhl_query_record);      // QUERY RECORD

// The DHL lists, packages and bands.
DHL_HANDLER(dhl_start_request);     // START
DHL_HANDLER(dhl_add_item);          // ITEM
DHL_HANDLER(dhl_rate_request);      // RATE
DHL_HANDLER(dhl_end_request);       // END
DHL_HANDLER(dhl_band_request);      // BAND
DHL_HANDLER(dhl_rebundle_request);  // REBUNDLE

// Tables.
DHL_HANDLER(dhl_enum_request);      // ENUM
DHL_HANDLER(dhl_modify_request);    // MODIFY
DHL_HANDLER(dhl_load_rate);         // LOAD RATE

// TRANSMIT: dhl_transmit_request, in dhl_transmit.h.

#undef DHL_HANDLER

// EXPQUOTE to the foundation's served rows (foundation/tables/served_requests.h).
struct DhlServed {
  using Context = DhlConnectionContext;
  static constexpr int16_t kCarrier = kDhlCarrier;
  static constexpr int16_t kProgram = kDhlProgram;
  static DhlServer& server() { return dhl_server(); }
  static TrnFilePlace transactions_place();
  static std::vector<FieldRow> field_rows();
  [[nodiscard]] static int16_t reload_shippers();
};

}  // namespace dhl
