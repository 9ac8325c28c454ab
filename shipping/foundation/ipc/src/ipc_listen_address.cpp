// The listening address from the family's registry key.
#include "foundation/ipc/ipc_listen_address.h"

#include <arpa/inet.h>

#include <string>

#include "platform/registry.h"

namespace foundation {

bool ipc_listen_address(uint32_t* address) {
  *address = kListenAnyAddress;
  platform::RegKey key;
  std::string text;
  if (key.open(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport") != platform::ERROR_SUCCESS ||
      key.query_string("LISTENADDR", &text) != platform::ERROR_SUCCESS || text.empty()) {
    return true;
  }
  in_addr parsed{};
  if (inet_pton(AF_INET, text.c_str(), &parsed) != 1) return false;
  *address = parsed.s_addr;
  return true;
}

}  // namespace foundation
