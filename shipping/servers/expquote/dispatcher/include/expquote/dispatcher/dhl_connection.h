// EXPQUOTE's clients in both server models: each connection's context lives while the
// connection does and is cleared when it ends.
#pragma once

#include <cstdint>

struct IpcConnection;

namespace foundation {
struct ServerConnection;
}

namespace dhl {

// Thread per client: the whole conversation, the context on this thread's stack.
void dhl_serve_client(IpcConnection* connection, uint32_t thread_number, int argc, char** argv, int log_level);
// Completion port: the context on the heap, freed when the connection closes.
void dhl_set_up_connection(IpcConnection* connection, uint32_t number, int argc, char** argv, int log_level,
                           foundation::ServerConnection* server_connection);

}  // namespace dhl
