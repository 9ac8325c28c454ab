/*
 * Registers a program number through the client stub, using the server's own IPC kinds and port.
 */
#include "foundation/server/server_register.h"

#include <cstdio>

#include "foundation/ipc/client_stubs.h"
#include "foundation/server/server_settings.h"

namespace foundation {

bool srv_register_program(int16_t program, IpcConnection* connection, char* message) {
  char reason[130] = "";
  const ServerSettings& settings = ServerSettings::instance();
  if (client_register_program(program, reason, connection, static_cast<int16_t>(settings.ipc_kinds), settings.port) ==
      0) {
    // Reached only on failure; message needs room for kServerMessageSize bytes and stays untouched
    // on success.
    std::snprintf(message, kServerMessageSize, "%s", reason);
    return false;
  }
  return true;
}

}  // namespace foundation
