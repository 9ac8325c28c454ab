// Loading and binding WSOCK32, and the start count that its start-ups and releases keep.
//
// Every library that links this code has its own copy of this state, and a copy may first be used
// by several client threads at once (their first socket reads), so loading takes a lock too.
#include <atomic>
#include <mutex>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/ipc_socket.h"
#include "ipc_socket_library.h"
#include "platform/module.h"

namespace foundation {
namespace socket_library {
namespace {

struct Binding {
  uint32_t ordinal;
  void** slot;
};

platform::Module g_module;
Functions g_functions;
bool g_bound = false;
// Set once the library is bound and its first start counted, so that whoever sees it set also
// sees that start.
std::atomic<bool> g_loaded{false};
std::mutex g_load_mutex;
std::mutex g_count_mutex;
// Changed under the count lock; read without it, as every transfer asks for it.
std::atomic<int16_t> g_start_count{0};

template <typename Function>
void** slot(Function** entry) {
  return reinterpret_cast<void**>(entry);
}

bool bind_all() {
  Functions& f = g_functions;
  const Binding bindings[] = {
      {ws::kOrdinalAccept, slot(&f.accept)},
      {ws::kOrdinalBind, slot(&f.bind)},
      {ws::kOrdinalCloseSocket, slot(&f.closesocket)},
      {ws::kOrdinalConnect, slot(&f.connect)},
      {ws::kOrdinalGetSockName, slot(&f.getsockname)},
      {ws::kOrdinalGetSockOpt, slot(&f.getsockopt)},
      {ws::kOrdinalHtons, slot(&f.htons)},
      {ws::kOrdinalInetAddr, slot(&f.inet_addr)},
      {ws::kOrdinalInetNtoa, slot(&f.inet_ntoa)},
      {ws::kOrdinalIoctlSocket, slot(&f.ioctlsocket)},
      {ws::kOrdinalListen, slot(&f.listen)},
      {ws::kOrdinalNtohs, slot(&f.ntohs)},
      {ws::kOrdinalRecv, slot(&f.recv)},
      {ws::kOrdinalSelect, slot(&f.select)},
      {ws::kOrdinalSend, slot(&f.send)},
      {ws::kOrdinalSetSockOpt, slot(&f.setsockopt)},
      {ws::kOrdinalSocket, slot(&f.socket)},
      {ws::kOrdinalGetHostByName, slot(&f.gethostbyname)},
      {ws::kOrdinalGetProtoByName, slot(&f.getprotobyname)},
      {ws::kOrdinalGetHostName, slot(&f.gethostname)},
      {ws::kOrdinalWsaGetLastError, slot(&f.last_error)},
      {ws::kOrdinalWsaStartup, slot(&f.startup)},
      {ws::kOrdinalWsaCleanup, slot(&f.cleanup)},
  };
  for (const Binding& binding : bindings) {
    *binding.slot = g_module.ordinal(binding.ordinal);
    if (*binding.slot == nullptr) return false;
  }
  *slot(&f.unreceive) = g_module.symbol(ws::kUnreceiveName);
  return true;
}

// Loads and binds the library when that has not been done; call with the load lock held.
bool bind_library() {
  if (g_bound) return true;
  if (!g_module.load("WSOCK32")) return false;
  if (!bind_all()) {
    g_module.free();
    g_functions = Functions{};
    return false;
  }
  g_bound = true;
  return true;
}

}  // namespace

const Functions* functions() { return g_loaded ? &g_functions : nullptr; }

uint32_t last_error() { return static_cast<uint32_t>(g_functions.last_error()); }

}  // namespace socket_library

uint32_t ipc_socket_load() {
  using namespace socket_library;
  std::lock_guard load_lock(g_load_mutex);
  if (!bind_library()) return kIpcUnavailable;
  platform::winsock::WsaData data;
  if (g_functions.startup(platform::winsock::kVersion11, &data) != 0) return kIpcUnavailable;
  {
    std::lock_guard count_lock(g_count_mutex);
    ++g_start_count;
  }
  g_loaded = true;
  return 0;
}

void ipc_socket_cleanup() {
  std::lock_guard lock(socket_library::g_count_mutex);
  if (socket_library::g_start_count <= 0) return;
  --socket_library::g_start_count;
  socket_library::g_functions.cleanup();
}

int ipc_socket_ready(uint16_t kind) {
  if (!socket_library::g_loaded) {
    if (kind != 2 || ipc_socket_load() != 0) return 0;
  }
  return socket_library::g_start_count > 0 ? 1 : 0;
}

void ipc_socket_lock() { socket_library::g_count_mutex.lock(); }
void ipc_socket_unlock() { socket_library::g_count_mutex.unlock(); }

}  // namespace foundation
