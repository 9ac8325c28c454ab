// The single-instance scan: SHIPHUB runs once per network. This machine counts when its server
// pipe answers; every other server machine of the NETWORK_SERVERS setting (blank-separated
// names) when SHIPHUB's socket port (5000, or -p) answers there, since a pipe of another machine
// cannot be reached.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shiphub {

inline constexpr uint32_t kScanWaitMs = 1500;
inline constexpr const char* kThisMachineMark = "@";

struct InstanceScan {
  std::string pipe;          // the server pipe on this machine
  std::string this_machine;  // skipped in the list of servers
  std::vector<std::string> servers;
  uint16_t port = 0;
  uint32_t wait_ms = kScanWaitMs;
};

std::vector<std::string> network_servers();

// The machines where the server answers: kThisMachineMark first for this machine.
std::vector<std::string> find_running_servers(const InstanceScan& scan);

// "The Dravenport Server is already running on %s." for the first machine found.
std::string already_running_message(const std::string& first);

struct StartScan {
  bool made = false;    // -x turns the scan off
  std::string refusal;  // the message above, "" when no other server answered
};

// The scan as SHIPHUB makes it from its command line (the arguments the framework is given),
// before the framework offers any transport: a server that must not start never holds the
// network's port, even for a moment.
StartScan scan_before_start(int argc, char** argv);

}  // namespace shiphub
