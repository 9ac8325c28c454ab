// The ordinal table: the WinSock 1.1 numbers callers bind by, onto this module's exports. The
// calls that share their names with the C library's are exported with a "wsock_" prefix, so that
// loading the module never puts them in place of the system's own.
#include "platform/export.h"
#include "platform/module_tables.h"
#include "platform/winsock.h"

using namespace platform::winsock;

extern "C" API_EXPORT const ModuleOrdinal module_ordinals[] = {
    {kOrdinalAccept, "wsock_accept"},
    {kOrdinalBind, "wsock_bind"},
    {kOrdinalCloseSocket, "closesocket"},
    {kOrdinalConnect, "wsock_connect"},
    {kOrdinalGetSockName, "wsock_getsockname"},
    {kOrdinalGetSockOpt, "wsock_getsockopt"},
    {kOrdinalHtons, "wsock_htons"},
    {kOrdinalInetAddr, "wsock_inet_addr"},
    {kOrdinalInetNtoa, "wsock_inet_ntoa"},
    {kOrdinalIoctlSocket, "ioctlsocket"},
    {kOrdinalListen, "wsock_listen"},
    {kOrdinalNtohs, "wsock_ntohs"},
    {kOrdinalRecv, "wsock_recv"},
    {kOrdinalSelect, "wsock_select"},
    {kOrdinalSend, "wsock_send"},
    {kOrdinalSetSockOpt, "wsock_setsockopt"},
    {kOrdinalSocket, "wsock_socket"},
    {kOrdinalGetHostByName, "wsock_gethostbyname"},
    {kOrdinalGetProtoByName, "wsock_getprotobyname"},
    {kOrdinalGetHostName, "wsock_gethostname"},
    {kOrdinalWsaGetLastError, "WSAGetLastError"},
    {kOrdinalWsaStartup, "WSAStartup"},
    {kOrdinalWsaCleanup, "WSACleanup"},
    {0, nullptr},
};
