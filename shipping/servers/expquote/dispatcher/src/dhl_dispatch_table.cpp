// The verbs EXPQUOTE serves. A verb with several rows is matched in order, so a row naming an
// object stands before the one that takes any.
#include "dhl_request_handlers.h"
#include "expquote/dispatcher/dhl_dispatch.h"
#include "foundation/tables/served_requests.h"
#include "kmrtoken/token_ids.h"

namespace dhl {
namespace {

constexpr int16_t kAny = kAnyToken;
// Only kGate and kTransmit make run_locked take a lock. kHigh just raises the thread's priority,
// so ITEM requests of two clients may run side by side and their handlers must allow for that.
constexpr DhlLock kNone = DhlLock::kNone, kGate = DhlLock::kGate, kTransmit = DhlLock::kTransmit,
                  kHigh = DhlLock::kHigh;

// LIST, QUERY, LOAD, REFRESH, LOCK and UNLOCK have no row for any object, so one of them with an
// object not named here is answered with kStatusInvalidCommand. MODIFY shows why order counts:
// MODIFY ITEM meets its own row first and runs without a lock, while MODIFY of anything else falls
// to the next row and takes the gate. With those two swapped, MODIFY ITEM would wait for the gate
// as well.
constexpr DhlDispatchRow kRows[] = {
    {TOKEN_BAND, kAny, kNone, false, false, dhl_band_request},
    {TOKEN_ITEM, kAny, kHigh, false, false, dhl_add_item},
    {TOKEN_LIST, TOKEN_BAND, kNone, false, false, dhl_list_bands},
    {TOKEN_LIST, TOKEN_PRINT, kNone, false, false, foundation::served_list_print<DhlServed>},
    // Both the closed bands to delete and those to transmit are the carrier's close-out files.
    {TOKEN_LIST, TOKEN_DEL, kNone, false, false, foundation::served_list_close_outs<DhlServed>},
    {TOKEN_LIST, TOKEN_TRANSMIT, kNone, false, false, foundation::served_list_close_outs<DhlServed>},
    {TOKEN_MORE, kAny, kNone, true, true, foundation::served_more_output<DhlServed>},
    {TOKEN_PRINT, kAny, kNone, false, true, foundation::served_print<DhlServed>},
    {TOKEN_RATE, kAny, kHigh, false, false, dhl_rate_request},
    {TOKEN_START, kAny, kHigh, false, false, dhl_start_request},
    {TOKEN_CANCEL, kAny, kNone, false, false, foundation::served_nothing_to_do<DhlServed>},
    {TOKEN_CONTENTS, kAny, kNone, false, false, foundation::served_nothing_to_do<DhlServed>},
    {TOKEN_VOID, kAny, kNone, false, false, foundation::served_void_record<DhlServed>},
    {TOKEN_DEL, kAny, kGate, false, false, foundation::served_delete_files<DhlServed>},
    {TOKEN_ENUM, kAny, kNone, false, false, dhl_enum_request},
    {TOKEN_QUERY, TOKEN_ITEM, kNone, false, false, foundation::served_query_item<DhlServed>},
    {TOKEN_QUERY, TOKEN_PRINT, kNone, false, false, foundation::served_query_print<DhlServed>},
    {TOKEN_QUERY, TOKEN_RECORD, kNone, false, false, dhl_query_record},
    {TOKEN_LOAD, TOKEN_RATE, kGate, false, false, dhl_load_rate},
    {TOKEN_TRANSMIT, kAny, kTransmit, false, false, dhl_transmit_request},
    {TOKEN_END, kAny, kHigh, false, false, dhl_end_request},
    {TOKEN_REFRESH, TOKEN_SHIPPER, kGate, false, false, foundation::served_refresh_shippers<DhlServed>},
    {TOKEN_LOCK, TOKEN_SHIPPER, kGate, false, false, foundation::served_lock_shipper<DhlServed>},
    {TOKEN_UNLOCK, TOKEN_SHIPPER, kGate, false, false, foundation::served_unlock_shipper<DhlServed>},
    {TOKEN_MODIFY, TOKEN_ITEM, kNone, false, false, dhl_modify_request},
    {TOKEN_MODIFY, kAny, kGate, false, false, dhl_modify_request},
    {TOKEN_REBUNDLE, kAny, kHigh, false, false, dhl_rebundle_request},
};

}  // namespace

// The rows have static storage, so the span, and the row pointers dhl_find_dispatch_row takes from
// it, stay valid for the life of the process.
std::span<const DhlDispatchRow> dhl_dispatch_table() { return kRows; }

}  // namespace dhl
