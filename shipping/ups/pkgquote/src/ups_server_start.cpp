/*
 * Starts the server in a fixed order and undoes a start that fails half way. ups_server_start
 * opens the resource file first, since the service information, origins and switches are read from
 * it, then the Transaction Manager engine and file, then registers the program and loads shippers
 * and zone charts. Steps that open something set a flag in g_opened, and close_opened, reached
 * through fail or ups_server_stop, releases what the flags name. The loaded tables are kept in the
 * shared ups_server() object, where ups_load_zone_charts finds them when it is called again
 * through its hook.
 */
#include "ups_server_start.h"

#include <cstdio>
#include <deque>
#include <string>

#include "foundation/tables/commitment_table.h"
#include "foundation/base/error_table.h"
#include "foundation/tables/fmt_host.h"
#include "foundation/ipc/ipc_connection.h"
#include "foundation/server/print_spool.h"
#include "foundation/tables/resource_library.h"
#include "foundation/ipc/resource_stubs.h"
#include "foundation/server/server_log.h"
#include "foundation/server/server_main.h"
#include "foundation/server/server_register.h"
#include "foundation/server/server_settings.h"
#include "foundation/tm/tm_engine.h"
#include "foundation/tables/zone_charts.h"
#include "ups/charts/chart_loader.h"
#include "ups/pld/ups_link_library.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups/charts/zone_index.h"
#include "ups_discount_conversion.h"
#include "ups_resource_upgrade.h"
#include "ups_shipper_repair.h"
#include "ups_transactions.h"

namespace ups {
namespace {

constexpr uint32_t kResourceCountUses = 0x01;
constexpr size_t kMessageSize = foundation::kServerMessageSize;

// What start-up has opened, so that a failure closes exactly that.
struct Opened {
  bool resources = false;
  bool services = false;
  bool origins = false;
  bool switches = false;
  bool engine = false;
  bool transactions = false;
  bool formats = false;
  bool shippers = false;
};
Opened g_opened;

IpcConnection g_hub{};  // the registration's connection, kept to the program's end

// The order follows what depends on what: the transactions file is closed while the engine still
// runs, and the resource file is let go before res_shutdown. Clearing the flags at the end makes a
// second call release nothing, as when ups_server_stop follows a failed start.
void close_opened() {
  UpsServer& server = ups_server();
  if (g_opened.transactions) trn_close(server.transactions);
  if (g_opened.engine) trn_stop_engine();
  if (g_opened.shippers) ups_free_shippers();
  if (g_opened.formats) foundation::fmt_free_modules();
  if (g_opened.switches) foundation::swt_free(&server.switches);
  if (g_opened.origins) foundation::shp_free_origins(&server.origins);
  if (g_opened.services) foundation::shp_free_service_info(&server.services);
  if (g_opened.resources) {
    server.resources.reset();
    foundation::res_shutdown();
  }
  g_opened = Opened{};
}

// Returns 0 so that a caller can end with its result. The text goes through "%s" so that a percent
// sign in it is printed as it stands. text must not point into message, because snprintf between
// overlapping buffers is undefined.
int fail(char* message, const char* text) {
  std::snprintf(message, kMessageSize, "%s", text);
  close_opened();
  return 0;
}

// The only conversion format may hold is one %s, which receives the error table's text for code.
int fail_with_status(char* message, const char* format, int16_t code) {
  char text[kMessageSize];
  std::snprintf(text, sizeof text, format, foundation::err_text(code));
  return fail(message, text);
}

// The zone loader names no service when it asks for a chart; the services come in the order the
// loader walks the origins, so the reader takes them from a queue made in that order.
std::deque<int16_t> chart_services(const foundation::OriginTable& origins) {
  std::deque<int16_t> services;
  for (const foundation::Origin& origin : origins.origins) {
    for (const foundation::OriginService& service : origin.services) {
      // A first origin whose services 1 and 4 carry the flag and a second one with service 2 give
      // the queue 1, 4, 2.
      if (service.flags & foundation::kServiceOwnChart) services.push_back(service.service);
    }
  }
  return services;
}

void announced(int16_t kind, const char* text) {
  foundation::srv_logf(foundation::kLogPlain, "Announcement %hd: %s", kind, text != nullptr ? text : "");
}

void set_program_hooks() {
  UpsProgramHooks hooks;
  hooks.file_place = ups_transactions_place;
  hooks.reopen_transactions = ups_reopen_transactions;
  hooks.load_zone_charts = ups_load_zone_charts;
  ups_set_program_hooks(std::move(hooks));
}

}  // namespace

// The mode is not used. The resource file, origins and service information must be loaded before
// the call, as they are passed on to the zone loader.
int16_t ups_load_zone_charts(int16_t) {
  UpsServer& server = ups_server();
  std::deque<int16_t> services = chart_services(server.origins);
  foundation::LibraryResourceFiles files;
  auto reader = [&](int16_t, const uint8_t* address, uint16_t, const std::string& folder, bool* unique,
                    std::vector<uint8_t>* chart, std::string* text) -> int16_t {
    // An empty queue means that the loader asked for more charts than the origins' flags
    // announced, so no service can be named for this one.
    if (services.empty()) return kSeeServerWindow;
    const int16_t service = services.front();
    // Taken off before the load is tried, so that a chart that fails does not shift the services
    // of those after it.
    services.pop_front();
    *unique = true;  // a chart chosen by the origin's ZIP code is the origin's own
    return zone_load_for_zip(service, zone_origin_of(address), folder, files, chart, text) == 1
               ? 0
               : kSeeServerWindow;
  };
  return foundation::zone_load_chart(kUpsCarrier, kUpsZoneFolderName, kUpsFirstShipperResource, *server.resources,
                                     &server.origins, server.services, reader);
}

int ups_server_start(int16_t* status, char* message) {
  UpsServer& server = ups_server();
  *status = 0;
  message[0] = '\0';
  spool_delete_all();

  foundation::res_init(nullptr, kResourceCountUses);
  g_opened.resources = true;
  foundation::LibraryResourceFiles files;
  if (foundation::res_load_resource_file(kUpsResourceName, files, ups_upgrade_resource, &server.resources, 0) != 1 ||
      server.resources == nullptr) {
    return fail(message, "Unable to open Resource File.");
  }

  // A failed load is not answered here: the flag stays false, and the check below decides whether
  // the start can go on.
  g_opened.services = foundation::shp_load_service_info(*server.resources, &server.services);
  if (foundation::shp_check_service_info(&server.services, message, kMessageSize) != 1) {
    // The text already lies in message, and fail must not print a buffer into itself, hence the
    // copy.
    std::string text = message;
    return fail(message, text.c_str());
  }

  // Needs the service information loaded above, because the hundredweight rows are built from it.
  if (!ups_update_shipper_tables(*server.resources, server.services)) {
    return fail(message, "Unable to update the shipper information.");
  }
  if (!foundation::shp_load_origins(*server.resources, &server.origins)) {
    return fail(message, "Unable to load the origin table.");
  }
  g_opened.origins = true;
  if (!foundation::swt_load(*server.resources, &server.switches)) {
    return fail(message, "Unable to load the switch table.");
  }
  g_opened.switches = true;

  char engine_message[kMessageSize] = "";
  if (trn_bind_engine(engine_message, sizeof engine_message, true) != 1) return fail(message, engine_message);
  g_opened.engine = true;

  if (ups_transactions_path().empty()) {
    *status = 2;
    return fail_with_status(message, "Unable to open Transactions File (%s).", *status);
  }
  if (uint16_t opened = ups_open_transactions(); opened != 0) {
    *status = static_cast<int16_t>(opened);
    return fail_with_status(message, "Unable to open Transactions File (%s).", *status);
  }
  g_opened.transactions = true;
  // Close-out files that a crash left out of order with the transactions file.
  // What fails here is tried again, and then refused, by the close-out of that day.
  (void)trn_recover_close_outs(ups_transactions_place(), -1, -1);

  foundation::fmt_link_modules(kUpsCarrier);
  g_opened.formats = true;

  foundation::srv_set_announce_handler(announced);
  if (!foundation::srv_register_program(kUpsProgram, &g_hub, message)) {
    std::string text = message;
    return fail(message, text.c_str());
  }
  // Set only once registration has succeeded. g_hub is static, so the pointer outlives this
  // function.
  server.hub = &g_hub;

  set_program_hooks();
  // Set before the load, unlike the flags above, so that shippers read before an error are freed
  // too.
  g_opened.shippers = true;
  if (int16_t loaded = ups_load_shippers(); loaded != 0) {
    *status = loaded;
    return fail_with_status(message, "Error loading Shipper Information (%s).", loaded);
  }

  // The conversion supplies its own text here; *status stays 0 when it fails.
  std::string converted;
  if (ups_convert_old_discounts(*server.resources, server.shippers, server.services,
                                foundation::cmt_import_directory(), &converted) == 0) {
    return fail(message, converted.c_str());
  }

  if (int16_t zones = ups_load_zone_charts(1); zones != 0) {
    *status = zones;
    return fail_with_status(message, "%s", zones);
  }
  return 1;
}

void ups_server_stop() {
  // Spool and link library go first, while the tables are still loaded; close_opened then releases
  // those.
  spool_delete_all();
  ulink_unload();
  close_opened();
}

}  // namespace ups
