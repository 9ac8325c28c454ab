// The socket library WSOCK32 as its callers see it: the WinSock 1.1 types, constants, ordinals and
// function types, for code that loads WSOCK32 by name and binds its exports by ordinal.
//
// The records keep the layouts of the original library (32-bit time values, 16-bit linger fields,
// socket arrays in fd sets) and are not the system's own: WSOCK32 translates. Names that the
// system headers use as macros (AF_INET, FIONBIO, FD_SET, ...) appear here as constants in
// CamelCase, so this header mixes freely with <sys/socket.h>. The module's exports are listed in
// its module_ordinals table; errors are the WSAE* numbers of win_errors.h.
#pragma once

#include <cstdint>

namespace platform::winsock {

using SOCKET = uintptr_t;
constexpr SOCKET INVALID_SOCKET = ~SOCKET{0};
constexpr int SOCKET_ERROR = -1;

constexpr uint16_t kVersion11 = 0x0101;  // major in the low byte

constexpr int kAfInet = 2;
constexpr int kSockStream = 1;
constexpr int kSockDgram = 2;
constexpr int kIpProtoTcp = 6;
constexpr int kIpProtoUdp = 17;

constexpr int kSolSocket = 0xFFFF;
constexpr int kSoLinger = 0x0080;
constexpr int kSoSndBuf = 0x1001;
constexpr int kSoRcvBuf = 0x1002;
constexpr int kTcpNoDelay = 0x0001;  // level kIpProtoTcp

constexpr int32_t kFionbio = static_cast<int32_t>(0x8004667Eu);

constexpr int kMsgOob = 0x1;
constexpr int kMsgPeek = 0x2;

constexpr uint32_t kInaddrAny = 0;
constexpr uint32_t kInaddrNone = 0xFFFFFFFF;

struct InAddr {
  uint32_t s_addr;  // network byte order
};

struct SockAddr {
  uint16_t sa_family;
  char sa_data[14];
};

struct SockAddrIn {
  int16_t sin_family;
  uint16_t sin_port;  // network byte order
  InAddr sin_addr;
  char sin_zero[8];
};
static_assert(sizeof(SockAddrIn) == 16 && sizeof(SockAddr) == 16);

struct Linger {
  uint16_t l_onoff;
  uint16_t l_linger;  // seconds
};
static_assert(sizeof(Linger) == 4);

struct TimeVal {
  int32_t tv_sec;
  int32_t tv_usec;
};

constexpr uint32_t kFdSetSize = 64;
struct FdSet {
  uint32_t fd_count;
  SOCKET fd_array[kFdSetSize];
};

inline void fd_zero(FdSet& set) { set.fd_count = 0; }
inline void fd_add(SOCKET s, FdSet& set) {
  for (uint32_t i = 0; i < set.fd_count; ++i) {
    if (set.fd_array[i] == s) return;
  }
  if (set.fd_count < kFdSetSize) set.fd_array[set.fd_count++] = s;
}
inline bool fd_is_set(SOCKET s, const FdSet& set) {
  for (uint32_t i = 0; i < set.fd_count; ++i) {
    if (set.fd_array[i] == s) return true;
  }
  return false;
}

struct HostEnt {
  char* h_name;
  char** h_aliases;
  int16_t h_addrtype;
  int16_t h_length;
  char** h_addr_list;  // each entry points at h_length bytes, network byte order
};

struct ProtoEnt {
  char* p_name;
  char** p_aliases;
  int16_t p_proto;
};

struct WsaData {
  uint16_t wVersion;
  uint16_t wHighVersion;
  char szDescription[257];
  char szSystemStatus[129];
  uint16_t iMaxSockets;
  uint16_t iMaxUdpDg;
  char* lpVendorInfo;
};

// The ordinals of the WinSock 1.1 standard that WSOCK32 exports.
enum Ordinal : uint32_t {
  kOrdinalAccept = 1,
  kOrdinalBind = 2,
  kOrdinalCloseSocket = 3,
  kOrdinalConnect = 4,
  kOrdinalGetSockName = 6,
  kOrdinalGetSockOpt = 7,
  kOrdinalHtons = 9,
  kOrdinalInetAddr = 10,
  kOrdinalInetNtoa = 11,
  kOrdinalIoctlSocket = 12,
  kOrdinalListen = 13,
  kOrdinalNtohs = 15,
  kOrdinalRecv = 16,
  kOrdinalSelect = 18,
  kOrdinalSend = 19,
  kOrdinalSetSockOpt = 21,
  kOrdinalSocket = 23,
  kOrdinalGetHostByName = 52,
  kOrdinalGetProtoByName = 53,
  kOrdinalGetHostName = 57,
  kOrdinalWsaGetLastError = 111,
  kOrdinalWsaStartup = 115,
  kOrdinalWsaCleanup = 116,
};

using AcceptFunction = SOCKET(SOCKET s, SockAddr* address, int* length);
using BindFunction = int(SOCKET s, const SockAddr* address, int length);
using CloseSocketFunction = int(SOCKET s);
using ConnectFunction = int(SOCKET s, const SockAddr* address, int length);
using GetSockNameFunction = int(SOCKET s, SockAddr* address, int* length);
using GetSockOptFunction = int(SOCKET s, int level, int option, char* value, int* length);
using HtonsFunction = uint16_t(uint16_t value);
using InetAddrFunction = uint32_t(const char* text);
using InetNtoaFunction = char*(InAddr address);
using IoctlSocketFunction = int(SOCKET s, int32_t command, uint32_t* argument);
using ListenFunction = int(SOCKET s, int backlog);
using NtohsFunction = uint16_t(uint16_t value);
using RecvFunction = int(SOCKET s, char* buffer, int length, int flags);
using SelectFunction = int(int count, FdSet* read, FdSet* write, FdSet* except, const TimeVal* timeout);
using SendFunction = int(SOCKET s, const char* buffer, int length, int flags);
using SetSockOptFunction = int(SOCKET s, int level, int option, const char* value, int length);
using SocketFunction = SOCKET(int family, int type, int protocol);
using GetHostByNameFunction = HostEnt*(const char* name);
using GetProtoByNameFunction = ProtoEnt*(const char* name);
using GetHostNameFunction = int(char* name, int length);
using WsaGetLastErrorFunction = int();
using WsaStartupFunction = int(uint16_t version, WsaData* data);
using WsaCleanupFunction = int();

// Beyond the standard, bound by name: gives bytes received past what a reader wanted back to the
// socket, to be received again before anything that comes after them (see WSOCK32's recv).
inline constexpr const char* kUnreceiveName = "wsock_unrecv";
using UnreceiveFunction = int(SOCKET s, const char* bytes, int length);

}  // namespace platform::winsock
