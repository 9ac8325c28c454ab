// The verbs SHIPHUB serves. A verb with several rows is matched in order.
#include "hub_handlers.h"
#include "kmrtoken/token_ids.h"
#include "shiphub/dispatcher/hub_dispatch.h"

namespace shiphub {
namespace {

constexpr bool kTask = true;  // supervisory: under the request gate
// Such a handler runs without the request gate, so the state it shares needs a guard of its own,
// as the program register has in its mutex.
constexpr bool kFree = false;

// Each row holds verb, object, gate flag and handler. QUERY with NAME, for example, passes over
// the PRINT and SYSNBR rows of QUERY and stops at the third, hub_get_script, which QUERY SCRIPT
// and GET SCRIPT share. PRINT, ANNOUNCE and SHUTDOWN take whatever object is sent. A pair that
// fits no row is answered with kStatusNoHandler, so a new handler cannot be reached until it has a
// row here.
constexpr HubDispatchRow kRows[] = {
    {TOKEN_PRINT, kAnyObject, kFree, hub_print_script},
    {TOKEN_START, TOKEN_ANNOUNCE, kFree, hub_start_announce},
    {TOKEN_ENUM, TOKEN_PAYTYPE, kFree, hub_enum_paytypes},
    {TOKEN_ENUM, TOKEN_PKGTYPE, kFree, hub_enum_package_types},
    {TOKEN_ENUM, TOKEN_SYSNBR, kFree, hub_enum_system_numbers},
    {TOKEN_ENUM, TOKEN_VERSION, kFree, hub_enum_version},
    {TOKEN_ENUM, TOKEN_STOCK, kFree, hub_enum_nothing},
    {TOKEN_ENUM, TOKEN_NAME, kFree, hub_enum_script_applications},
    {TOKEN_ENUM, TOKEN_FORMAT, kFree, hub_enum_formats},
    {TOKEN_ENUM, TOKEN_SCRIPT, kFree, hub_enum_scripts},
    {TOKEN_ENUM, TOKEN_DOCUMENT, kFree, hub_enum_documents},
    {TOKEN_ENUM, TOKEN_COMMITMENT, kFree, hub_enum_commitments},
    {TOKEN_ENUM, TOKEN_SHIPPER, kFree, hub_enum_shippers},
    {TOKEN_ENUM, TOKEN_PROGRAM, kFree, hub_enum_programs},
    {TOKEN_ENUM, TOKEN_COUNTRY, kFree, hub_enum_countries},
    {TOKEN_QUERY, TOKEN_PRINT, kFree, hub_query_print},
    {TOKEN_QUERY, TOKEN_SYSNBR, kFree, hub_query_system_number},
    {TOKEN_QUERY, TOKEN_NAME, kFree, hub_get_script},
    {TOKEN_QUERY, TOKEN_SCRIPT, kFree, hub_get_script},
    {TOKEN_GET, TOKEN_SCRIPT, kFree, hub_get_script},
    {TOKEN_ADD, TOKEN_SHIPPER, kTask, hub_add_shipper},
    {TOKEN_DELETE, TOKEN_SCRIPT, kTask, hub_delete_script},
    {TOKEN_DELETE, TOKEN_SHIPPER, kTask, hub_delete_shipper},
    {TOKEN_LOCK, TOKEN_SHIPPER, kTask, hub_lock_shipper},
    {TOKEN_UNLOCK, TOKEN_SHIPPER, kTask, hub_unlock_shipper},
    {TOKEN_MODIFY, TOKEN_SYSNBR, kFree, hub_modify_system_number},
    {TOKEN_MODIFY, TOKEN_SCRIPT, kTask, hub_modify_script},
    {TOKEN_MODIFY, TOKEN_SHIPPER, kFree, hub_modify_shipper},
    {TOKEN_REGISTER, TOKEN_PROGRAM, kFree, hub_register_program},
    {TOKEN_ANNOUNCE, kAnyObject, kFree, hub_announce},
    {TOKEN_SHUTDOWN, kAnyObject, kFree, hub_shutdown},
    {TOKEN_UNREGISTER, TOKEN_PROGRAM, kFree, hub_unregister_program},
};

}  // namespace

// The span views an array that lives as long as the program, so the row pointers
// hub_find_dispatch_row returns stay valid too.
std::span<const HubDispatchRow> hub_dispatch_table() { return kRows; }

}  // namespace shiphub
