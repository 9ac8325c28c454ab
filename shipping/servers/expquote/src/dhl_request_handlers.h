// The handlers of the dispatcher's rows.
#pragma once

#include "dhl_server_state.h"

struct TokenList;

namespace dhl {

#define DHL_HANDLER(name) int16_t name(TokenList* request, TokenList* reply, DhlConnectionContext& context)

// Served by the foundation.
DHL_HANDLER(dhl_list_bands);        // LIST BAND
DHL_HANDLER(dhl_list_print);        // LIST PRINT
DHL_HANDLER(dhl_list_close_outs);   // LIST DEL, LIST TRANSMIT
DHL_HANDLER(dhl_more_output);       // MORE
DHL_HANDLER(dhl_print);             // PRINT
DHL_HANDLER(dhl_nothing_to_do);     // CANCEL, CONTENTS
DHL_HANDLER(dhl_void_record);       // VOID
DHL_HANDLER(dhl_delete_files);      // DEL
DHL_HANDLER(dhl_query_item);        // QUERY ITEM
DHL_HANDLER(dhl_query_print);       // QUERY PRINT
DHL_HANDLER(dhl_query_record);      // QUERY RECORD
DHL_HANDLER(dhl_refresh_shippers);  // REFRESH SHIPPER
DHL_HANDLER(dhl_lock_shipper);      // LOCK SHIPPER
DHL_HANDLER(dhl_unlock_shipper);    // UNLOCK SHIPPER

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

DHL_HANDLER(dhl_transmit_request);  // TRANSMIT

#undef DHL_HANDLER

}  // namespace dhl
