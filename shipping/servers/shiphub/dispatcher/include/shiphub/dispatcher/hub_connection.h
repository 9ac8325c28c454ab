// One client of SHIPHUB: where it connects from, and, for an announcement listener, the entries
// waiting for it. The completion-port framework owns the connection; this context lives in its
// user data from set-up to release.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "foundation/ipc/ipc_connection.h"

namespace foundation {
struct ServerConnection;
}

namespace shiphub {

inline constexpr const char* kThisMachinePeer = "this machine";

struct Announcement {
  int16_t kind = 0;
  bool has_text = false;
  std::string text;
};

struct HubConnection {
  foundation::ServerConnection* server = nullptr;
  uint32_t number = 0;
  bool local = false;  // over a pipe of this machine
  std::string peer;    // kThisMachinePeer, or the socket peer's dotted address

  // Guarded by the announcement lock.
  bool listener = false;
  std::string listener_machine;
  bool waiting = false;  // a START ANNOUNCE went unanswered: the delivery thread may answer it
  std::deque<Announcement> queue;
};

// The peer of an accepted connection: this machine for pipes, the address of a socket's peer
// ("unknown" when it cannot be read).
std::string connection_peer(const IpcConnection& connection);

// The framework's connection set-up callback.
void hub_set_up_connection(IpcConnection* connection, uint32_t number, int argc, char** argv, int log_level,
                           foundation::ServerConnection* server_connection);

}  // namespace shiphub
