/*
 * Defines twelve handlers with the common handler signature that leave request, reply and context
 * untouched and answer kStatusUnsupported.
 */
#include "ups_request_handlers.h"

namespace ups {

// The parameters have no names because the body reads none of them.
#define UPS_PENDING(name) \
  int16_t name(TokenList*, TokenList*, UpsConnectionContext&) { return kStatusUnsupported; }

UPS_PENDING(ups_pending_init)
UPS_PENDING(ups_pending_list_delete_transmit)
UPS_PENDING(ups_pending_list_message)
UPS_PENDING(ups_pending_list_transmit)
UPS_PENDING(ups_pending_read_mail)
UPS_PENDING(ups_pending_query_record)
UPS_PENDING(ups_pending_query_transmit)
UPS_PENDING(ups_pending_query_shipfile)
UPS_PENDING(ups_pending_transmit)
UPS_PENDING(ups_pending_close)
UPS_PENDING(ups_pending_edi)
UPS_PENDING(ups_pending_open)

#undef UPS_PENDING

}  // namespace ups
