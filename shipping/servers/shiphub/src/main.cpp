// SHIPHUB, the shipping server.
#include <cctype>
#include <vector>

#include "foundation/ipc/ipc_kind.h"
#include "foundation/server/server_main.h"
#include "foundation_qt/server_log_window.h"
#include "hub_connection.h"
#include "hub_server_start.h"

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
  return foundation::srv_main(shiphub::kHubPipeName, shiphub::kHubPort, 0, foundation::ipc_available_kinds(),
                              kThreadingKind, nullptr, shiphub::hub_server_start, shiphub::hub_server_stop,
                              shiphub::hub_set_up_connection, static_cast<int>(arguments.size() - 1),
                              arguments.data());
}
