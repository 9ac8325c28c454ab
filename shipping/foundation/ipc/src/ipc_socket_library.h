// The socket library's bound entry points, shared by the socket transport's sources.
#pragma once

#include <cstdint>

#include "platform/winsock.h"

namespace foundation::socket_library {

namespace ws = platform::winsock;

struct Functions {
  ws::AcceptFunction* accept;
  ws::BindFunction* bind;
  ws::CloseSocketFunction* closesocket;
  ws::ConnectFunction* connect;
  ws::GetSockNameFunction* getsockname;
  ws::GetSockOptFunction* getsockopt;
  ws::HtonsFunction* htons;
  ws::InetAddrFunction* inet_addr;
  ws::InetNtoaFunction* inet_ntoa;
  ws::IoctlSocketFunction* ioctlsocket;
  ws::ListenFunction* listen;
  ws::NtohsFunction* ntohs;
  ws::RecvFunction* recv;
  ws::SelectFunction* select;
  ws::SendFunction* send;
  ws::SetSockOptFunction* setsockopt;
  ws::SocketFunction* socket;
  ws::GetHostByNameFunction* gethostbyname;
  ws::GetProtoByNameFunction* getprotobyname;
  ws::GetHostNameFunction* gethostname;
  ws::WsaGetLastErrorFunction* last_error;
  ws::WsaStartupFunction* startup;
  ws::WsaCleanupFunction* cleanup;
  // Not among the standard's ordinals: null where the library cannot take bytes back.
  ws::UnreceiveFunction* unreceive;
};

// The bound functions once the library was loaded, else null.
const Functions* functions();

// The library's last error as the transport returns it.
uint32_t last_error();

// Linger 1 second, no delay of small segments, no send buffering: 0 or the error.
[[nodiscard]] uint32_t set_connection_options(const Functions* f, ws::SOCKET s);

inline ws::SOCKET to_socket(uint32_t socket) { return static_cast<ws::SOCKET>(socket); }

}  // namespace foundation::socket_library
