/*
 * Looks for servers already running before this one starts, by waiting on this machine's pipe and
 * then opening a socket to each machine that NETWORK_SERVERS names. The first one found becomes
 * the refusal text that hub_server_start acts on.
 */
#include "shiphub/dispatcher/instance_scan.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "foundation/base/switches.h"
#include "foundation/ipc/client_stubs.h"
#include "foundation/ipc/ipc_connection.h"
#include "foundation/server/server_command_line.h"
#include "platform/ipc.h"
#include "shiphub/dispatcher/hub_server_start.h"

namespace shiphub {
namespace {

bool port_answers(const std::string& machine, uint16_t port, uint32_t wait_ms) {
  IpcConnection connection = {};
  if (foundation::ipc_open(foundation::kIpcSocket, machine.c_str(), port, &connection, wait_ms) != 0) return false;
  // Opening was the whole test, so the connection is closed with no request sent.
  foundation::ipc_close(&connection);
  return true;
}

}  // namespace

std::vector<std::string> network_servers() {
  std::vector<std::string> names;
  const char* configured = std::getenv("NETWORK_SERVERS");
  if (configured == nullptr) return names;
  std::istringstream words(configured);
  for (std::string name; words >> name;) names.push_back(name);
  return names;
}

std::vector<std::string> find_running_servers(const InstanceScan& scan) {
  std::vector<std::string> found;
  // The local mark goes in first, so it is the one reported when other machines answer too.
  if (platform::pipe_wait(scan.pipe, scan.wait_ms) == 0) found.push_back(kThisMachineMark);
  for (const std::string& machine : scan.servers) {
    // The pipe has already covered this machine; case is ignored, so "host1" is skipped on HOST1.
    if (strcasecmp(machine.c_str(), scan.this_machine.c_str()) == 0) continue;
    if (port_answers(machine, scan.port, scan.wait_ms)) found.push_back(machine);
  }
  return found;
}

std::string already_running_message(const std::string& first) {
  char text[256];
  std::snprintf(text, sizeof text, "The Dravenport Server is already running on %s.",
                first == kThisMachineMark ? "this machine" : first.c_str());
  return text;
}

StartScan scan_before_start(int argc, char** argv) {
  StartScan scan;
  // With this switch made is not set, and hub_server_start passes over the scan and its log lines.
  if (foundation::txt_get_switch(argc, argv, 'x') != nullptr) return scan;
  scan.made = true;
  foundation::ServerCommandLine line;
  foundation::parse_server_switches(argc, argv, &line);
  char machine[16] = "";
  (void)foundation::client_get_machine_name(machine);  // unnamed, no server counts as this machine's
  InstanceScan probe;
  probe.pipe = kHubPipeName;
  probe.this_machine = machine;
  probe.servers = network_servers();
  // The port this server was given is also the one tried elsewhere, so a server on a different
  // port is not found.
  probe.port = line.port_given ? line.port : kHubPort;
  const std::vector<std::string> found = find_running_servers(probe);
  if (!found.empty()) scan.refusal = already_running_message(found.front());
  return scan;
}

}  // namespace shiphub
