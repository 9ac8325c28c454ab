// The completion-port model inside the framework: the port, its worker and I/O threads, and the
// clients the acceptor hands it.
#pragma once

#include <cstdint>

#include "foundation/ipc/ipc_connection.h"

namespace foundation {
namespace detail {

// Creates the port and the I/O queue: 0 or the system's error.
uint32_t open_port();
// Starts workers / 2 I/O threads and the workers, each worker taking its slot before the next
// starts.
void start_port_threads(int workers);
// Counts the client, makes its ServerConnection, associates it with the port and runs the
// program's connection set-up.
void accept_port_client(const IpcConnection& accepted, uint32_t number);
// Wakes every thread of the model to end, and closes the port.
void close_port();

}  // namespace detail
}  // namespace foundation
