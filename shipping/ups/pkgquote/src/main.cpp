// PKGQUOTE, the UPS rate server.
#include "foundation/ipc/ipc_kind.h"
#include "foundation/server/server_main.h"
#include "foundation/qt/server_log_window.h"
#include "ups_connection.h"
#include "ups_server_start.h"

namespace {
constexpr uint16_t kThreadingKind = 3;  // thread per client, or completion port with -w
}

int main(int argc, char** argv) {
  foundation_qt::use_log_window();
  return foundation::srv_main(ups::kUpsPipeName, 0, 0, foundation::ipc_server_kinds(0), kThreadingKind,
                              ups::ups_serve_client, ups::ups_server_start, ups::ups_server_stop,
                              ups::ups_set_up_connection, argc, argv);
}
