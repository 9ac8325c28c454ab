/*
 * Brings the DHL server up and takes it down. The start opens resources, service information,
 * switches, engine, transactions file, formats and shippers in that order and marks each in
 * g_opened, so that a failure closes what was reached; the stop runs the same closing. Once
 * registered, the program also hears announcements: a matching refresh makes it send itself a
 * shipper reload over its own pipe.
 */
#include "expquote/dispatcher/dhl_server_start.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "expquote/tables/dhl_resource_upgrade.h"
#include "expquote/tables/dhl_server_state.h"
#include "expquote/tables/dhl_shippers.h"
#include "expquote/tables/dhl_transactions.h"
#include "foundation/base/error_table.h"
#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/resource_stubs.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/server/print_spool.h"
#include "foundation/server/server_log.h"
#include "foundation/server/server_main.h"
#include "foundation/server/server_register.h"
#include "foundation/server/server_settings.h"
#include "foundation/tables/fmt_host.h"
#include "foundation/tables/resource_library.h"
#include "foundation/tm/tm_engine.h"
#include "kmrtoken/token_ids.h"

namespace dhl {
namespace {

constexpr uint32_t kResourceCountUses = 0x01;
constexpr size_t kMessageSize = foundation::kServerMessageSize;
constexpr int16_t kAnnounceRefresh = 2;
constexpr uint32_t kSelfTimeoutMs = 30000;

struct Opened {
  bool resources = false;
  bool services = false;
  bool switches = false;
  bool engine = false;
  bool transactions = false;
  bool formats = false;
  bool shippers = false;
};
Opened g_opened;

IpcConnection g_hub{};  // the registration's connection, kept to the program's end

// The transactions file goes before the engine, and the resources go last, after the tables that
// were loaded from them. Clearing the flags at the end makes a second call do nothing, as when the
// stop follows a failed start.
void close_opened() {
  DhlServer& server = dhl_server();
  if (g_opened.transactions) trn_close(server.transactions);
  if (g_opened.engine) trn_stop_engine();
  if (g_opened.shippers) dhl_free_shippers();
  if (g_opened.formats) foundation::fmt_free_modules();
  if (g_opened.switches) foundation::swt_free(&server.switches);
  if (g_opened.services) foundation::shp_free_service_info(&server.services);
  if (g_opened.resources) {
    server.resources.reset();
    foundation::res_shutdown();
  }
  g_opened = Opened{};
}

// The 0 is the start's failure result, so the start can return this call directly. Text beyond
// kMessageSize - 1 characters is cut off.
int fail(char* message, const std::string& text) {
  std::snprintf(message, kMessageSize, "%s", text.c_str());
  close_opened();
  return 0;
}

int fail_with_status(char* message, const char* format, int16_t code) {
  char text[kMessageSize];
  std::snprintf(text, sizeof text, format, foundation::err_text(code));
  return fail(message, text);
}

// The server asks itself, over its own pipe, so that the reload runs as any REFRESH SHIPPER does.
void send_refresh_shippers() {
  IpcConnection connection{};
  if (foundation::ipc_open(foundation::kIpcNamedPipe, kDhlPipeName, 0, &connection, kSelfTimeoutMs) != 0) {
    foundation::srv_log("Unable to ask for the shipper information's reload.", foundation::kLogError);
    return;
  }
  TokenList* request = foundation::tok_init_instance();
  TokenList* reply = foundation::tok_init_instance();
  foundation::tok_start_add(request);
  foundation::tok_add(request, TOKEN_REFRESH);
  foundation::tok_add(request, TOKEN_SHIPPER);
  // A failed write skips the read, and both outcomes go on to the disposal below. Only a failed
  // exchange is logged; the status inside the reply is not looked at.
  if (foundation::tok_ipc_write(request, &connection) != 0 || foundation::tok_ipc_read(reply, &connection) != 0) {
    foundation::srv_log("Unable to ask for the shipper information's reload.", foundation::kLogError);
  }
  foundation::tok_dispose_instance(request);
  foundation::tok_dispose_instance(reply);
  foundation::ipc_close(&connection);
}

void announced(int16_t kind, const char* text) {
  if (kind != kAnnounceRefresh || text == nullptr || std::strcmp(text, "51") != 0) return;
  // The reload is a request to this same server and waits for its answer, so it runs on its own
  // thread and the announcement's caller is not held up.
  std::thread(send_refresh_shippers).detach();
}

// A resource that is absent or shorter than two bytes gives 0 as its version.
int16_t layout_version(foundation::ResourceAccess& resources) {
  std::optional<std::vector<uint8_t>> bytes = resources.read(kLayoutResource);
  int16_t version = 0;
  if (bytes && bytes->size() >= 2) std::memcpy(&version, bytes->data(), 2);
  return version;
}

}  // namespace

// Returns 1 when everything is up, else 0 with the reason in message, which must have room for
// kMessageSize bytes. The status is set only by a failing transactions file or shipper load and
// stays 0 for the other failures.
int dhl_server_start(int16_t* status, char* message) {
  DhlServer& server = dhl_server();
  *status = 0;
  message[0] = '\0';
  spool_delete_all();

  foundation::res_init(nullptr, kResourceCountUses);
  g_opened.resources = true;
  foundation::LibraryResourceFiles files;
  if (foundation::res_load_resource_file(kDhlResourceName, files, dhl_upgrade_resource, &server.resources, 0) != 1 ||
      server.resources == nullptr) {
    return fail(message, "Unable to open Resource File.");
  }
  if (layout_version(*server.resources) != kLayoutVersion) return fail(message, "Incompatible resource version.");

  g_opened.services = foundation::shp_load_service_info(*server.resources, &server.services);
  if (foundation::shp_check_service_info(&server.services, message, kMessageSize) != 1) {
    // The copy is needed because fail prints into this same buffer, and snprintf must not read
    // from the memory it writes.
    return fail(message, std::string(message));
  }
  if (!foundation::swt_load(*server.resources, &server.switches)) {
    return fail(message, "Unable to load the switch table.");
  }
  g_opened.switches = true;
  char engine_message[kMessageSize] = "";
  if (trn_bind_engine(engine_message, sizeof engine_message, true) != 1) return fail(message, engine_message);
  g_opened.engine = true;

  if (uint16_t opened = dhl_open_transactions(); opened != 0) {
    *status = static_cast<int16_t>(opened);
    return fail_with_status(message, "Unable to open Transactions File (%s).", *status);
  }
  g_opened.transactions = true;

  foundation::fmt_link_modules(kDhlCarrier);
  g_opened.formats = true;

  foundation::srv_set_announce_handler(announced);
  if (!foundation::srv_register_program(kDhlProgram, &g_hub, message)) return fail(message, std::string(message));
  server.hub = &g_hub;

  // Set before the load, so that a load that fails partway is freed too.
  g_opened.shippers = true;
  if (int16_t loaded = dhl_load_shippers(); loaded != 0) {
    *status = loaded;
    return fail_with_status(message, "Error loading Shipper Information (%s).", loaded);
  }
  return 1;
}

void dhl_server_stop() {
  spool_delete_all();
  close_opened();
}

}  // namespace dhl
