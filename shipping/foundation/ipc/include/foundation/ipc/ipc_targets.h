// Form checks of the connection targets that servers hand to clients (registration replies and
// server answers), before a client uses them.
#pragma once

#include <cstdint>
#include <string_view>

namespace foundation {

// "\pipe\NAME" or "\\MACHINE\pipe\NAME" (pipe compared without regard to case; NAME and MACHINE
// non-empty, without further backslashes or slashes, and printable).
bool ipc_is_pipe_path(std::string_view text);
// A pipe path that names this machine (no machine part, ".", or this host's name).
bool ipc_is_local_pipe_path(std::string_view text);
// Dotted IPv4 addresses separated by single blanks, or one host name (letters, digits, '-' and
// '.', labels of 1 to 63 characters, at most 253 in all).
bool ipc_is_address_list(std::string_view text);
// A port as a 16-bit token value: 1 to 65535, the upper half also as the negative number a
// signed 16-bit value shows it as.
[[nodiscard]] bool ipc_port_from_value(int32_t value, uint16_t* port);

}  // namespace foundation
