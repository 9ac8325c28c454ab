// EXPQUOTE, the DHL rate server.
#include "expquote/dispatcher/dhl_connection.h"
#include "expquote/dispatcher/dhl_server_start.h"
#include "foundation/ipc/ipc_kind.h"
#include "foundation/server/server_main.h"
#include "foundation_qt/server_log_window.h"

namespace {
constexpr uint16_t kThreadingKind = 3;  // thread per client, or completion port with -w
}

int main(int argc, char** argv) {
  foundation_qt::use_log_window();
  return foundation::srv_main(dhl::kDhlPipeName, 0, 0, foundation::ipc_server_kinds(0), kThreadingKind,
                              dhl::dhl_serve_client, dhl::dhl_server_start, dhl::dhl_server_stop,
                              dhl::dhl_set_up_connection, argc, argv);
}
