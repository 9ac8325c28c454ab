// ADD and DELETE: origins, and a shipper's chart entries.
#include <string>

#include "ups/charts/ups_chart_table.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_shipper_access.h"
#include "ups_shipper_tokens.h"

namespace ups {
namespace {

constexpr int16_t kInvalidCommand = 3;

// Deletes the chart entries named by the request's kId tokens, one call per key, then saves the
// shipper row with the resulting table id.
int16_t delete_rates(TokenList* request) {
  UpsServer& server = ups_server();
  size_t index = 0;
  if (int16_t status = foundation::shp_find_shipper(request, 0, 0, &server.shippers, &index, 0); status != 0)
    return status;
  if (!is_ups_table(server.shippers)) return kStatusUnknownError;
  // A request without a key is refused before anything is deleted.
  if (!tok::has(request, tok::kId, 0)) return kInvalidCommand;
  foundation::UpsShipperRecord record = ups_record_at(server.shippers, index);
  std::string key;
  int16_t table = record.chart_table;
  // Stops when the keys run out or when table becomes 0, since there is then no chart table left
  // to delete from.
  for (uint32_t n = 0; table != 0 && tok::get_text(request, tok::kId, n, &key); ++n) {
    if (!ups_delete_charts(*server.resources, &table, key)) return kStatusUnknownError;
  }
  // ups_delete_charts works on the local id through a pointer, so its final value has to be copied
  // into the record before the row is saved.
  record.chart_table = table;
  ups_set_record(server.shippers, index, record);
  return foundation::shp_save_table(*server.resources, server.shippers) ? 0 : kStatusUnknownError;
}

}  // namespace

// Only origins can be added; other objects are turned away before the resources are looked at.
int16_t ups_add_request(TokenList* request, TokenList*, UpsConnectionContext&) {
  UpsServer& server = ups_server();
  if (tok::object_of(request) != tok::kOrigin) return kStatusUnsupported;
  if (!server.resources) return kStatusUnknownError;
  if (int16_t status = foundation::shp_add_origin(&server.origins, *server.resources, server.services, request);
      status != 0)
    return status;
  const UpsProgramHooks& hooks = ups_program_hooks();
  // Runs only after the origin has been added. A failing hook gives the request its status, but
  // the origin stays.
  return hooks.load_zone_charts ? hooks.load_zone_charts(1) : 0;
}

// Tests the resource pointer once, because both deletions dereference it.
int16_t ups_delete_request(TokenList* request, TokenList*, UpsConnectionContext&) {
  UpsServer& server = ups_server();
  if (!server.resources) return kStatusUnknownError;
  switch (tok::object_of(request)) {
    case tok::kRate:
      return delete_rates(request);
    case tok::kOrigin:
      return foundation::shp_delete_origin(&server.origins, *server.resources, &server.shippers, request);
    default:
      return kStatusUnsupported;
  }
}

}  // namespace ups
