// This machine's TCP/IP addresses as the address list a server hands its clients, and whether
// socket IPC is possible here at all.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/ipc_socket.h"
#include "platform/local_addresses.h"

namespace foundation {

uint32_t ipc_local_tcp_address(char* text, size_t size) {
  if (size != 0) text[0] = '\0';
  if (!ipc_socket_ready(2)) return kIpcUnavailable;
  std::vector<std::string> addresses;
  if (uint32_t error = platform::local_ipv4_addresses(&addresses)) return error;
  size_t used = 0;
  size_t room = size != 0 ? size - 1 : 0;
  for (const std::string& address : addresses) {
    // An address cut to the room is kept; a blank with nothing after it is not.
    const size_t blank = used != 0 ? 1 : 0;
    if (room <= blank) break;
    if (blank != 0) text[used++] = ' ';
    size_t length = std::min(address.size(), room - blank);
    std::memcpy(text + used, address.data(), length);
    used += length;
    room -= blank + length;
  }
  if (size != 0) text[used] = '\0';
  return 0;
}

int ipc_has_tcp() {
  char addresses[64];
  return ipc_local_tcp_address(addresses, sizeof addresses) == 0 && addresses[0] != '\0' ? 1 : 0;
}

int ipc_has_tcp_2() { return ipc_has_tcp(); }

}  // namespace foundation
