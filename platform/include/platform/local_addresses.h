// This machine's IPv4 addresses, from its network interfaces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The dotted addresses of the interfaces that are up, in the system's order. Loopback addresses
// are given only when no other interface has one, so that a list handed to other machines never
// names their own loopback, while a machine with loopback alone still has TCP/IP. 0, or the
// error of reading the interfaces.
[[nodiscard]] uint32_t local_ipv4_addresses(std::vector<std::string>* addresses);

}  // namespace platform
