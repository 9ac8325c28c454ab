// Placeholders until the handlers are in.
#include "ups/ups_load_request.h"
#include "ups/ups_shipper_requests.h"

namespace ups {
namespace {
// One set of hooks serves the whole program, default-constructed until the setter runs. The getter
// returns a reference to this object, so a reference kept by a caller shows later changes.
UpsProgramHooks g_hooks;
}
void ups_set_program_hooks(UpsProgramHooks hooks) { g_hooks = std::move(hooks); }
const UpsProgramHooks& ups_program_hooks() { return g_hooks; }
// Reports 0 without reading anything, so the shipper table stays as it was.
int16_t ups_load_shippers() { return 0; }
// Unlike its neighbours this one does real work: it replaces the server's table with an empty one.
void ups_free_shippers() { ups_server().shippers = foundation::ShipperTable{}; }
int16_t ups_new_shipper(foundation::UpsShipperRecord&) { return 0; }
void ups_delete_shipper(foundation::UpsShipperRecord&) {}
// Gives 0 for whatever record it gets, so a 0 from here says nothing about the fields.
int16_t ups_check_shipper(const foundation::UpsShipperRecord&) { return 0; }
void ups_report_shipper(const foundation::UpsShipperRecord&) {}
void ups_enum_shipper_fields(TokenList*, const foundation::UpsShipperRecord&) {}
// Like the handlers below, it leaves both token lists and the connection context untouched, so the
// status is the whole answer.
int16_t ups_modify_request(TokenList*, TokenList*, UpsConnectionContext&) { return kStatusUnsupported; }
int16_t ups_enum_request(TokenList*, TokenList*, UpsConnectionContext&) { return kStatusUnsupported; }
int16_t ups_get_request(TokenList*, TokenList*, UpsConnectionContext&) { return kStatusUnsupported; }
int16_t ups_set_request(TokenList*, TokenList*, UpsConnectionContext&) { return kStatusUnsupported; }
int16_t ups_set_data(TokenList*, TokenList*, UpsConnectionContext&) { return kStatusUnsupported; }
int16_t ups_commit_request(TokenList*, TokenList*, UpsConnectionContext&) { return kStatusUnsupported; }
int16_t ups_add_request(TokenList*, TokenList*, UpsConnectionContext&) { return kStatusUnsupported; }
int16_t ups_delete_request(TokenList*, TokenList*, UpsConnectionContext&) { return kStatusUnsupported; }
int16_t ups_load_request(TokenList*, TokenList*, UpsConnectionContext&) { return kStatusUnsupported; }
}  // namespace ups
