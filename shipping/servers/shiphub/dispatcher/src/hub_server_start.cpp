/*
 * Brings the server up in a fixed order: the result of the start scan, the resource file, the
 * tables read from it, and last the announcements. Start gives 1, or 0 with the reason in message,
 * and a failure goes through hub_server_stop to undo what was begun.
 */
#include "shiphub/dispatcher/hub_server_start.h"

#include <cstdio>
#include <string>

#include "announcements.h"
#include "foundation/ipc/resource_stubs.h"
#include "foundation/server/server_log.h"
#include "foundation/server/server_settings.h"
#include "foundation/tables/resource_library.h"
#include "shiphub/dispatcher/instance_scan.h"
#include "shiphub/tables/hub_data.h"

namespace shiphub {
namespace {

constexpr uint32_t kResourceCountUses = 0x01;
// The caller's message buffer must hold this many bytes; longer text is cut to fit.
constexpr size_t kMessageSize = foundation::kServerMessageSize;

bool g_resources_started = false;
StartScan g_scan;

int fail(char* message, const std::string& text) {
  std::snprintf(message, kMessageSize, "%s", text.c_str());
  // This can run before announcements().start(), so their stop has to cope with that.
  hub_server_stop();
  return 0;
}

}  // namespace

void hub_set_start_scan(const StartScan& scan) { g_scan = scan; }

int hub_server_start(int16_t* status, char* message) {
  *status = 0;
  message[0] = '\0';
  if (g_scan.made) {
    foundation::srv_log(" ", foundation::kLogPlain);
    foundation::srv_log("Scanning for other Dravenport Servers...", foundation::kLogPlain);
    if (!g_scan.refusal.empty()) return fail(message, g_scan.refusal);
  }

  foundation::res_init(nullptr, kResourceCountUses);
  // Set before the file is opened, so that a failed open also shuts the resources down.
  g_resources_started = true;
  foundation::LibraryResourceFiles files;
  std::unique_ptr<foundation::ResourceAccess> file;
  if (foundation::res_load_resource_file(kHubResourceName, files, nullptr, &file, 1) != 1 || file == nullptr) {
    return fail(message, "Unable to open Resource File (" + std::string(kHubResourceName) + ".RSC).");
  }
  HubData& data = hub_data();
  data.resources = std::make_unique<LockedResources>(std::move(file));

  if (!data.numbers.load(*data.resources)) return fail(message, "Error loading the system numbers.");
  std::string reason;
  if (!data.shippers.load(*data.resources, &reason)) return fail(message, reason);
  if (!data.scripts.load(*data.resources)) return fail(message, "Error loading the script index.");
  // Started last, when all the tables are loaded.
  announcements().start();
  return 1;
}

void hub_server_stop() {
  announcements().stop();
  // The open file is let go before the resource layer it came from shuts down.
  hub_data().resources.reset();
  if (g_resources_started) foundation::res_shutdown();
  g_resources_started = false;
}

}  // namespace shiphub
