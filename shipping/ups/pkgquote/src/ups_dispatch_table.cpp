// The verbs PKGQUOTE serves. A verb with several rows is matched in order, so a row naming an
// object or qualifier stands before the one that takes any.
#include "foundation/tables/served_requests.h"
#include "kmrtoken/token_ids.h"
#include "ups/rating/ups_item_requests.h"
#include "ups/pld/ups_link_requests.h"
#include "ups/data/ups_load_request.h"
#include "ups/pld/ups_pld_requests.h"
#include "ups/rating/ups_rating_requests.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_dispatch.h"
#include "ups_request_handlers.h"

namespace ups {
namespace {

// Stands in the object or qualifier column of a row that matches whatever the request carries
// there.
constexpr int16_t kAny = kAnyToken;
// Each row names one of these four in its fourth column, so the lock that goes with a request
// depends on which row matches, not on the handler alone.
constexpr UpsLock kNone = UpsLock::kNone, kGate = UpsLock::kGate, kLink = UpsLock::kLinkMutex,
                  kHigh = UpsLock::kHigh;
// The document values are flags, and a row may join two with |, as PRINT does with kEnd and
// kEndOnFailure. COMMIT is the one row that uses kDocumentEndedAfter instead of kEnd or kKeep.
constexpr uint8_t kEnd = kDocumentEndedBefore;
constexpr uint8_t kKeep = kDocumentKept;
// Does not stand alone in the rows: it is joined to kEnd for PRINT and SET, and to kKeep for MORE,
// COMMITMENT and CWTINFO.
constexpr uint8_t kEndOnFailure = kDocumentEndedOnFailure;

// A row reads verb, object, qualifier, lock, document flags, handler. LIST DEL TRANSMIT fits both
// LIST DEL rows, and only because the narrower one stands first does it reach
// ups_list_del_transmit_request and not the close-out listing. MODIFY ITEM has no lock while any
// other MODIFY has kGate, though both call ups_modify_request; with these two rows swapped, the
// ITEM row would never be reached. LIST, QUERY, REFRESH, LOCK and UNLOCK have no row that takes
// any object, so an object not named here, say QUERY BAND, matches nothing in the table.
constexpr UpsDispatchRow kRows[] = {
    {TOKEN_BAND, kAny, kAny, kNone, kEnd, ups_band_with_pld},
    {TOKEN_INIT, kAny, kAny, kGate, kEnd, ups_init_request},
    {TOKEN_ITEM, kAny, kAny, kHigh, kEnd, ups_add_item},
    {TOKEN_LIST, TOKEN_BAND, kAny, kNone, kEnd, ups_list_bands},
    {TOKEN_LIST, TOKEN_PRINT, kAny, kNone, kEnd, foundation::served_list_print<UpsServed>},
    {TOKEN_LIST, TOKEN_DEL, TOKEN_TRANSMIT, kNone, kEnd, ups_list_del_transmit_request},
    {TOKEN_LIST, TOKEN_DEL, kAny, kNone, kEnd, foundation::served_list_close_outs<UpsServed>},
    {TOKEN_LIST, TOKEN_UNBAND, kAny, kNone, kEnd, foundation::served_list_close_outs<UpsServed>},
    {TOKEN_LIST, TOKEN_MESSAGE, kAny, kLink, kEnd, ups_list_message_request},
    {TOKEN_LIST, TOKEN_TRANSMIT, kAny, kNone, kEnd, ups_list_transmit_request},
    {TOKEN_MORE, kAny, kAny, kNone, kKeep | kEndOnFailure, foundation::served_more_output<UpsServed>},
    {TOKEN_PRINT, kAny, kAny, kNone, kEnd | kEndOnFailure, foundation::served_print<UpsServed>},
    {TOKEN_RATE, kAny, kAny, kHigh, kEnd, ups_rate_request},
    {TOKEN_START, kAny, kAny, kHigh, kEnd, ups_start_request},
    {TOKEN_CANCEL, kAny, kAny, kNone, kEnd, foundation::served_nothing_to_do<UpsServed>},
    {TOKEN_CONTENTS, kAny, kAny, kNone, kEnd, foundation::served_nothing_to_do<UpsServed>},
    {TOKEN_VOID, kAny, kAny, kNone, kEnd, foundation::served_void_record<UpsServed>},
    {TOKEN_DEL, kAny, kAny, kGate, kEnd, foundation::served_delete_files<UpsServed>},
    {TOKEN_ENUM, kAny, kAny, kNone, kEnd, ups_enum_request},
    {TOKEN_READ, kAny, kAny, kGate, kEnd, ups_read_request},
    {TOKEN_COMMIT, kAny, kAny, kGate, kDocumentEndedAfter, ups_commit_request},
    {TOKEN_SET, kAny, kAny, kNone, kEnd | kEndOnFailure, ups_set_request},
    {TOKEN_QUERY, TOKEN_ITEM, kAny, kNone, kEnd, foundation::served_query_item<UpsServed>},
    {TOKEN_QUERY, TOKEN_PRINT, kAny, kNone, kEnd, foundation::served_query_print<UpsServed>},
    {TOKEN_QUERY, TOKEN_RECORD, kAny, kNone, kEnd, ups_query_record_request},
    {TOKEN_QUERY, TOKEN_TRACKNBR, kAny, kNone, kEnd, ups_query_tracking_number},
    {TOKEN_QUERY, TOKEN_TRANSMIT, kAny, kLink, kEnd, ups_query_transmit_request},
    {TOKEN_QUERY, TOKEN_GNDSAVER, kAny, kNone, kEnd, ups_query_groundsaver},
    {TOKEN_QUERY, TOKEN_SHIPFILE, kAny, kNone, kEnd, ups_query_shipfile_request},
    {TOKEN_LOAD, kAny, kAny, kGate, kEnd, ups_load_request},
    {TOKEN_TRANSMIT, kAny, kAny, kLink, kEnd, ups_transmit_request},
    {TOKEN_GET, kAny, kAny, kNone, kEnd, ups_get_request},
    {TOKEN_COMMITMENT, kAny, kAny, kNone, kKeep | kEndOnFailure, ups_set_data},
    {TOKEN_CWTINFO, kAny, kAny, kNone, kKeep | kEndOnFailure, ups_set_data},
    {TOKEN_ADD, kAny, kAny, kGate, kEnd, ups_add_request},
    {TOKEN_DELETE, kAny, kAny, kGate, kEnd, ups_delete_request},
    {TOKEN_END, kAny, kAny, kHigh, kEnd, ups_end_request},
    {TOKEN_REFRESH, TOKEN_SHIPPER, kAny, kGate, kEnd, foundation::served_refresh_shippers<UpsServed>},
    {TOKEN_LOCK, TOKEN_SHIPPER, kAny, kGate, kEnd, foundation::served_lock_shipper<UpsServed>},
    {TOKEN_UNLOCK, TOKEN_SHIPPER, kAny, kGate, kEnd, foundation::served_unlock_shipper<UpsServed>},
    {TOKEN_MODIFY, TOKEN_ITEM, kAny, kNone, kEnd, ups_modify_request},
    {TOKEN_MODIFY, kAny, kAny, kGate, kEnd, ups_modify_request},
    {TOKEN_REBUNDLE, kAny, kAny, kHigh, kEnd, ups_rebundle_request},
    {TOKEN_CLOSE, kAny, kAny, kLink, kEnd, ups_close_link_request},
    {TOKEN_UNBAND, kAny, kAny, kNone, kEnd, ups_unband_request},
    {TOKEN_EDI, kAny, kAny, kNone, kEnd, ups_edi_request},
    {TOKEN_OPEN, kAny, kAny, kLink, kEnd, ups_open_link_request},
};

}  // namespace

// Hands out a view of the static array, not a copy, so it stays valid for the whole run and keeps
// the row order that matching depends on.
std::span<const UpsDispatchRow> ups_dispatch_table() { return kRows; }

}  // namespace ups
