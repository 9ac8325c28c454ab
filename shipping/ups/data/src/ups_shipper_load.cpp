// Loading and freeing the UPS shipper table, and the hooks the program sets for the handlers.
#include "ups/data/ups_shipper_requests.h"
#include "ups_shipper_access.h"

namespace ups {
namespace {

// Hooks may be left unset, so callers test each one before calling it.
UpsProgramHooks g_hooks;

// The loader's callbacks work on a copy of the row and write it back.
template <typename Call>
auto on_record(uint8_t* bytes, Call call) {
  // The copy back happens whatever the call returns, so changes made before a failure status also
  // reach the row.
  foundation::UpsShipperRecord record;
  std::memcpy(&record, bytes, sizeof record);
  auto result = call(record);
  std::memcpy(bytes, &record, sizeof record);
  return result;
}

foundation::UpsShipperRecord record_of(const uint8_t* bytes) {
  foundation::UpsShipperRecord record;
  std::memcpy(&record, bytes, sizeof record);
  return record;
}

}  // namespace

// Replaces the whole set: a hook left out of the new one is no longer set.
void ups_set_program_hooks(UpsProgramHooks hooks) { g_hooks = std::move(hooks); }
const UpsProgramHooks& ups_program_hooks() { return g_hooks; }

// Needs server.resources. The create callback reads server.services and the check callback reads
// server.origins, so both must be filled before the loader runs them.
int16_t ups_load_shippers() {
  UpsServer& server = ups_server();
  if (!server.resources) return kStatusUnknownError;
  foundation::ShipperInfoPlan plan;
  plan.resource_id = kUpsShipperResource;
  plan.record_size = sizeof(foundation::UpsShipperRecord);
  plan.control_size = kUpsControlSize;
  plan.first_resource_id = kUpsFirstShipperResource;
  plan.origin_offset = static_cast<int>(foundation::kUpsShipperOriginOffset);
  foundation::ShipperCallbacks callbacks;
  callbacks.create = [](uint8_t* bytes) { return on_record(bytes, ups_new_shipper); };
  callbacks.remove = [](uint8_t* bytes) {
    on_record(bytes, [](foundation::UpsShipperRecord& record) {
      ups_delete_shipper(record);
      // ups_delete_shipper returns nothing, but on_record keeps its call's result in a variable,
      // so the lambda has to return a value.
      return 0;
    });
  };
  callbacks.check = [](const uint8_t* bytes) { return ups_check_shipper(record_of(bytes)); };
  callbacks.report = [](const uint8_t* bytes) { ups_report_shipper(record_of(bytes)); };
  return foundation::shp_load_shipper_info(*server.resources, plan, &server.shippers, server.hub, callbacks);
}

void ups_free_shippers() {
  foundation::ShipperTable& table = ups_server().shippers;
  foundation::res_free_table_rows(&table, nullptr);
  // The rows are released first, while the table still describes them; a fresh table then drops
  // the old row size and resource id too.
  table = foundation::ShipperTable{};
}

}  // namespace ups
