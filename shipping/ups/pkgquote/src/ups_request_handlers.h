// The handlers of the dispatcher's rows that the program itself serves: Transaction Manager and
// format-module requests of the foundation, the shipper's lock, and REFRESH SHIPPER; and BAND's
// follow-up for PLD shippers.
#pragma once

#include "ups/data/ups_server_state.h"

struct TokenList;

namespace ups {

#define UPS_HANDLER(name) int16_t name(TokenList* request, TokenList* reply, UpsConnectionContext& context)

UPS_HANDLER(ups_list_bands);        // LIST BAND
UPS_HANDLER(ups_list_print);        // LIST PRINT
UPS_HANDLER(ups_list_close_outs);   // LIST DEL, LIST UNBAND
UPS_HANDLER(ups_more_output);       // MORE
UPS_HANDLER(ups_print);             // PRINT
UPS_HANDLER(ups_nothing_to_do);     // CANCEL, CONTENTS
UPS_HANDLER(ups_void_record);       // VOID
UPS_HANDLER(ups_delete_files);      // DEL
UPS_HANDLER(ups_query_item);        // QUERY ITEM
UPS_HANDLER(ups_query_print);       // QUERY PRINT
UPS_HANDLER(ups_refresh_shippers);  // REFRESH SHIPPER
UPS_HANDLER(ups_lock_shipper);      // LOCK SHIPPER
UPS_HANDLER(ups_unlock_shipper);    // UNLOCK SHIPPER

UPS_HANDLER(ups_band_with_pld);     // BAND, and for a PLD shipper its PLD page and file

#undef UPS_HANDLER

}  // namespace ups
