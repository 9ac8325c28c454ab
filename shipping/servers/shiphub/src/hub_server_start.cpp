#include "hub_server_start.h"

#include <cstdio>
#include <string>

#include "announcements.h"
#include "foundation/base/switches.h"
#include "foundation/ipc/client_stubs.h"
#include "foundation/ipc/resource_stubs.h"
#include "foundation/server/server_log.h"
#include "foundation/server/server_settings.h"
#include "foundation/tables/resource_library.h"
#include "hub_data.h"
#include "instance_scan.h"

namespace shiphub {
namespace {

constexpr uint32_t kResourceCountUses = 0x01;
constexpr size_t kMessageSize = foundation::kServerMessageSize;

bool g_resources_started = false;

int fail(char* message, const std::string& text) {
  std::snprintf(message, kMessageSize, "%s", text.c_str());
  hub_server_stop();
  return 0;
}

bool scan_wanted() {
  const foundation::ServerSettings& settings = foundation::ServerSettings::instance();
  return foundation::txt_get_switch(settings.argc, settings.argv, 'x') == nullptr;
}

// Another server already serving the network, or nothing.
std::string running_elsewhere() {
  foundation::srv_log(" ", foundation::kLogPlain);
  foundation::srv_log("Scanning for other Dravenport Servers...", foundation::kLogPlain);
  char machine[16] = "";
  foundation::client_get_machine_name(machine);
  InstanceScan scan;
  scan.pipe = kHubPipeName;
  scan.this_machine = machine;
  scan.servers = network_servers();
  scan.port = foundation::ServerSettings::instance().port;
  std::vector<std::string> found = find_running_servers(scan);
  return found.empty() ? std::string() : already_running_message(found.front());
}

}  // namespace

int hub_server_start(int16_t* status, char* message) {
  *status = 0;
  message[0] = '\0';
  if (scan_wanted()) {
    if (std::string running = running_elsewhere(); !running.empty()) return fail(message, running);
  }

  foundation::res_init(nullptr, kResourceCountUses);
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
  announcements().start();
  return 1;
}

void hub_server_stop() {
  announcements().stop();
  hub_data().resources.reset();
  if (g_resources_started) foundation::res_shutdown();
  g_resources_started = false;
}

}  // namespace shiphub
