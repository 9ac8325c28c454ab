// IPv4 addresses between the library's records and the system's.
#pragma once

#include <netinet/in.h>

#include <cstring>

#include "platform/winsock.h"

namespace wsock32 {

// False when the caller's record is missing, too short, or of another family.
inline bool to_system(const platform::winsock::SockAddr* address, int length, sockaddr_in* out) {
  if (!address || length < static_cast<int>(sizeof(platform::winsock::SockAddrIn))) return false;
  platform::winsock::SockAddrIn in;
  std::memcpy(&in, address, sizeof in);
  if (in.sin_family != platform::winsock::kAfInet) return false;
  *out = sockaddr_in{};
  out->sin_family = AF_INET;
  out->sin_port = in.sin_port;
  out->sin_addr.s_addr = in.sin_addr.s_addr;
  return true;
}

// Fills the caller's record when there is one; false when its length is too short.
inline bool from_system(const sockaddr_in& address, platform::winsock::SockAddr* out, int* length) {
  if (!out) return true;
  if (!length || *length < static_cast<int>(sizeof(platform::winsock::SockAddrIn))) return false;
  platform::winsock::SockAddrIn in{};
  in.sin_family = platform::winsock::kAfInet;
  in.sin_port = address.sin_port;
  in.sin_addr.s_addr = address.sin_addr.s_addr;
  std::memcpy(out, &in, sizeof in);
  *length = sizeof in;
  return true;
}

}  // namespace wsock32
