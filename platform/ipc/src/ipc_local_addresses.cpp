// This machine's IPv4 addresses through getifaddrs.
#include "platform/local_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cerrno>
#include <utility>

#include "platform/win_errors.h"

namespace platform {

uint32_t local_ipv4_addresses(std::vector<std::string>* addresses) {
  addresses->clear();
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return win_error_from_errno(errno);
  std::vector<std::string> loopback;
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
    char text[INET_ADDRSTRLEN];
    const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
    ((i->ifa_flags & IFF_LOOPBACK) ? loopback : *addresses).push_back(text);
  }
  freeifaddrs(interfaces);
  if (addresses->empty()) *addresses = std::move(loopback);
  return 0;
}

}  // namespace platform
