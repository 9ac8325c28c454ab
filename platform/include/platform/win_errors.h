// The Windows error numbers that the system's code tests, and the mapping of errno onto them.
//
// Two families: the system errors of file and pipe calls (ERROR_*, what GetLastError gave), and
// the socket library's errors (WSAE*, what WSAGetLastError gave). The ICMP echo statuses (IP_*)
// come last. win_error_from_errno and wsa_error_from_errno translate a Linux errno; numbers that
// have no closer match fall to ERROR_GEN_FAILURE and WSASYSCALLFAILURE.
#pragma once

#include <cstdint>

namespace platform::win {

// System errors.
constexpr uint32_t ERROR_SUCCESS = 0;
constexpr uint32_t ERROR_INVALID_FUNCTION = 1;
constexpr uint32_t ERROR_FILE_NOT_FOUND = 2;
constexpr uint32_t ERROR_PATH_NOT_FOUND = 3;
constexpr uint32_t ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr uint32_t ERROR_ACCESS_DENIED = 5;
constexpr uint32_t ERROR_INVALID_HANDLE = 6;
constexpr uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr uint32_t ERROR_INVALID_DATA = 13;
constexpr uint32_t ERROR_NOT_SAME_DEVICE = 17;
constexpr uint32_t ERROR_WRITE_PROTECT = 19;
constexpr uint32_t ERROR_SEEK = 25;
constexpr uint32_t ERROR_GEN_FAILURE = 31;
constexpr uint32_t ERROR_NOT_SUPPORTED = 50;
constexpr uint32_t ERROR_BAD_NETPATH = 53;
constexpr uint32_t ERROR_FILE_EXISTS = 80;
constexpr uint32_t ERROR_INVALID_PARAMETER = 87;
constexpr uint32_t ERROR_BROKEN_PIPE = 109;
constexpr uint32_t ERROR_DISK_FULL = 112;
constexpr uint32_t ERROR_CALL_NOT_IMPLEMENTED = 120;
constexpr uint32_t ERROR_SEM_TIMEOUT = 121;
constexpr uint32_t ERROR_INVALID_NAME = 123;
constexpr uint32_t ERROR_DIR_NOT_EMPTY = 145;
constexpr uint32_t ERROR_BAD_PATHNAME = 161;
constexpr uint32_t ERROR_BUSY = 170;
constexpr uint32_t ERROR_ALREADY_EXISTS = 183;
constexpr uint32_t ERROR_FILENAME_EXCED_RANGE = 206;
constexpr uint32_t ERROR_FILE_TOO_LARGE = 223;
constexpr uint32_t ERROR_PIPE_BUSY = 231;
constexpr uint32_t ERROR_NO_DATA = 232;
constexpr uint32_t ERROR_PIPE_NOT_CONNECTED = 233;
constexpr uint32_t ERROR_MORE_DATA = 234;
constexpr uint32_t ERROR_NO_MORE_ITEMS = 259;
constexpr uint32_t ERROR_NOT_OWNER = 288;
constexpr uint32_t ERROR_TOO_MANY_POSTS = 298;
constexpr uint32_t ERROR_PIPE_CONNECTED = 535;
constexpr uint32_t ERROR_PIPE_LISTENING = 536;
constexpr uint32_t ERROR_ABANDONED_WAIT_0 = 735;
constexpr uint32_t ERROR_OPERATION_ABORTED = 995;
constexpr uint32_t ERROR_IO_PENDING = 997;
constexpr uint32_t ERROR_REGISTRY_IO_FAILED = 1016;
constexpr uint32_t ERROR_KEY_DELETED = 1018;
constexpr uint32_t ERROR_SERVICE_ALREADY_RUNNING = 1056;
constexpr uint32_t ERROR_SERVICE_SPECIFIC_ERROR = 1066;
constexpr uint32_t ERROR_IO_DEVICE = 1117;
constexpr uint32_t ERROR_CONNECTION_REFUSED = 1225;
constexpr uint32_t ERROR_DISK_QUOTA_EXCEEDED = 1295;
constexpr uint32_t ERROR_TIMEOUT = 1460;
constexpr uint32_t ERROR_UNSUPPORTED_TYPE = 1630;
constexpr uint32_t ERROR_CANT_RESOLVE_FILENAME = 1921;

// Socket library errors.
constexpr uint32_t WSAEINTR = 10004;
constexpr uint32_t WSAEBADF = 10009;
constexpr uint32_t WSAEACCES = 10013;
constexpr uint32_t WSAEFAULT = 10014;
constexpr uint32_t WSAEINVAL = 10022;
constexpr uint32_t WSAEMFILE = 10024;
constexpr uint32_t WSAEWOULDBLOCK = 10035;
constexpr uint32_t WSAEINPROGRESS = 10036;
constexpr uint32_t WSAEALREADY = 10037;
constexpr uint32_t WSAENOTSOCK = 10038;
constexpr uint32_t WSAEDESTADDRREQ = 10039;
constexpr uint32_t WSAEMSGSIZE = 10040;
constexpr uint32_t WSAEPROTOTYPE = 10041;
constexpr uint32_t WSAENOPROTOOPT = 10042;
constexpr uint32_t WSAEPROTONOSUPPORT = 10043;
constexpr uint32_t WSAESOCKTNOSUPPORT = 10044;
constexpr uint32_t WSAEOPNOTSUPP = 10045;
constexpr uint32_t WSAEPFNOSUPPORT = 10046;
constexpr uint32_t WSAEAFNOSUPPORT = 10047;
constexpr uint32_t WSAEADDRINUSE = 10048;
constexpr uint32_t WSAEADDRNOTAVAIL = 10049;
constexpr uint32_t WSAENETDOWN = 10050;
constexpr uint32_t WSAENETUNREACH = 10051;
constexpr uint32_t WSAENETRESET = 10052;
constexpr uint32_t WSAECONNABORTED = 10053;
constexpr uint32_t WSAECONNRESET = 10054;
constexpr uint32_t WSAENOBUFS = 10055;
constexpr uint32_t WSAEISCONN = 10056;
constexpr uint32_t WSAENOTCONN = 10057;
constexpr uint32_t WSAESHUTDOWN = 10058;
constexpr uint32_t WSAETIMEDOUT = 10060;
constexpr uint32_t WSAECONNREFUSED = 10061;
constexpr uint32_t WSAELOOP = 10062;
constexpr uint32_t WSAENAMETOOLONG = 10063;
constexpr uint32_t WSAEHOSTDOWN = 10064;
constexpr uint32_t WSAEHOSTUNREACH = 10065;
constexpr uint32_t WSAENOTEMPTY = 10066;
constexpr uint32_t WSAEDQUOT = 10069;
constexpr uint32_t WSAVERNOTSUPPORTED = 10092;
constexpr uint32_t WSANOTINITIALISED = 10093;
constexpr uint32_t WSASYSCALLFAILURE = 10107;
constexpr uint32_t WSAHOST_NOT_FOUND = 11001;
constexpr uint32_t WSATRY_AGAIN = 11002;
constexpr uint32_t WSANO_RECOVERY = 11003;
constexpr uint32_t WSANO_DATA = 11004;

// ICMP echo statuses.
constexpr uint32_t IP_SUCCESS = 0;
constexpr uint32_t IP_DEST_NET_UNREACHABLE = 11002;
constexpr uint32_t IP_DEST_HOST_UNREACHABLE = 11003;
constexpr uint32_t IP_DEST_PROT_UNREACHABLE = 11004;
constexpr uint32_t IP_DEST_PORT_UNREACHABLE = 11005;
constexpr uint32_t IP_REQ_TIMED_OUT = 11010;
constexpr uint32_t IP_TTL_EXPIRED_TRANSIT = 11013;
constexpr uint32_t IP_GENERAL_FAILURE = 11050;

}  // namespace platform::win

namespace platform {

// The system error a file or pipe call would have given for this errno (0 gives 0).
uint32_t win_error_from_errno(int error);
// The socket library error a socket call would have given for this errno (0 gives 0).
uint32_t wsa_error_from_errno(int error);

}  // namespace platform
