// The address a server's socket listens on: the string value "LISTENADDR" of HKEY_LOCAL_MACHINE
// "Software\Dravenport", a dotted IPv4 address, so that a server can be kept to one network;
// every interface when it is missing or empty, as network deployments need.
#pragma once

#include <cstdint>

namespace foundation {

inline constexpr uint32_t kListenAnyAddress = 0;

// The address in network byte order; false for a value that is no address (the listener then
// fails rather than listen on every interface).
[[nodiscard]] bool ipc_listen_address(uint32_t* address);

}  // namespace foundation
