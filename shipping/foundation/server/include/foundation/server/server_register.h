// A rate server's registration with the shipping server, over the IPC kinds and on the port of
// the server's settings.
#pragma once

#include <cstdint>

struct IpcConnection;

namespace foundation {

// Registers the program; the connection stays open for the program's life. False with the
// reason in message (kServerMessageSize) when the registration fails.
[[nodiscard]] bool srv_register_program(int16_t program, IpcConnection* connection, char* message);

}  // namespace foundation
