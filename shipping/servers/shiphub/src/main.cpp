// SHIPHUB, the shipping server.
#include <cctype>
#include <vector>

#include "foundation/ipc/ipc_kind.h"
#include "foundation/server/server_main.h"
#include "foundation_qt/server_log_window.h"
#include "shiphub/dispatcher/hub_connection.h"
#include "shiphub/dispatcher/hub_server_start.h"
#include "shiphub/dispatcher/instance_scan.h"

namespace {

constexpr uint16_t kThreadingKind = 2;  // always the completion port

bool is_width_switch(const char* argument) {
  return argument[0] == '-' && std::tolower(static_cast<unsigned char>(argument[1])) == 'b';
}

// This server has no -b: its level-4 token texts are always cut at the framework's 1000
// characters. The switch and a value of its own are left out of what the framework sees.
std::vector<char*> without_width(int argc, char** argv) {
  std::vector<char*> kept;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && is_width_switch(argv[i])) {
      if (argv[i][2] == '\0' && i + 1 < argc && argv[i + 1][0] != '-') ++i;
      continue;
    }
    kept.push_back(argv[i]);
  }
  kept.push_back(nullptr);
  return kept;
}

}  // namespace

int main(int argc, char** argv) {
  foundation_qt::use_log_window();
  std::vector<char*> arguments = without_width(argc, argv);
  const int count = static_cast<int>(arguments.size() - 1);
  // The framework opens its socket before it calls the start: a server the scan refuses is
  // offered none, and its start only reports the refusal.
  const shiphub::StartScan scan = shiphub::scan_before_start(count, arguments.data());
  shiphub::hub_set_start_scan(scan);
  uint16_t kinds = foundation::ipc_available_kinds();
  if (!scan.refusal.empty()) kinds = static_cast<uint16_t>(kinds & ~foundation::kIpcSocket);
  return foundation::srv_main(shiphub::kHubPipeName, shiphub::kHubPort, 0, kinds, kThreadingKind, nullptr,
                              shiphub::hub_server_start, shiphub::hub_server_stop, shiphub::hub_set_up_connection,
                              count, arguments.data());
}
