// Registering a program with the shipping server (the manager and the receiver) or with the
// local manager (every other program), over a connection that stays open for the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ipc/ipc_connection.h"

namespace dravenpo {

// Messages are cut to this many bytes with their terminator.
inline constexpr size_t kRegistrationMessageSize = 130;

struct Registration {
  int16_t program_id = 0;
  int16_t version = 1;
  uint16_t port = 0;
  bool first_form = false;  // _REGISTERPROG32: no socket, version 1, no addresses and port
};

// The waits of the road; tests shorten them.
struct RegistrationTimes {
  uint32_t passes = 45;            // of the server search
  uint32_t pass_pause_ms = 900;
  uint32_t answer_wait_ms = 1500;  // for a server pipe to answer
  uint32_t open_ms = 45000;        // of a connection
  uint32_t first_form_server_open_ms = 5000;
};

// 1 registered, with the connection open in *connection; 0 with the reason in message
// (kRegistrationMessageSize bytes, when given) and nothing left open. arguments are the
// program's command line without its name.
[[nodiscard]] int register_program(const Registration& registration, const std::vector<std::string>& arguments,
                     const RegistrationTimes& times, char* message, IpcConnection* connection);

// This process's command line without the program's name.
std::vector<std::string> own_arguments();

}  // namespace dravenpo
