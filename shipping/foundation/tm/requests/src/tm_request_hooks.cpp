// The server hooks of the request handlers.
#include "foundation/tm/tm_request_hooks.h"

#include <mutex>

#include "foundation/server/server_gate.h"
#include "foundation/server/server_threads.h"
#include "foundation/ipc/token_stubs.h"

namespace {

// Sends the gate, worker and server-exchange calls to a replacement hook where one is set,
// otherwise to the foundation server. The hook set is one shared value; each call takes a copy
// under the lock and releases the lock before the hook runs. A slow hook therefore does not hold
// up other callers, and a hook may itself install a new set.
std::mutex& hooks_lock() {
  static std::mutex lock;
  return lock;
}

TrnServerHooks& hooks() {
  static TrnServerHooks set;
  return set;
}

TrnServerHooks current() {
  std::lock_guard<std::mutex> hold(hooks_lock());
  return hooks();
}

}  // namespace

void trn_set_server_hooks(const TrnServerHooks& replacement) {
  std::lock_guard<std::mutex> hold(hooks_lock());
  hooks() = replacement;
}

uint16_t trn_close_gate() {
  if (const TrnServerHooks h = current(); h.close_gate) return h.close_gate();
  return static_cast<uint16_t>(foundation::srv_lock(nullptr));
}

void trn_open_gate() {
  if (const TrnServerHooks h = current(); h.open_gate) return h.open_gate();
  foundation::srv_unlock(nullptr);
}

void trn_release_worker() {
  if (const TrnServerHooks h = current(); h.release_worker) return h.release_worker();
  foundation::srv_release_worker();
}

// Returns 0 for success. A failed write gives 1 without waiting for a reply, and a null connection
// is refused only when no exchange hook is set.
int trn_server_exchange(IpcConnection* connection, TokenList* request, TokenList* reply) {
  if (const TrnServerHooks h = current(); h.exchange) return h.exchange(connection, request, reply);
  if (connection == nullptr) return 1;
  return foundation::tok_ipc_write(request, connection) != 0 || foundation::tok_ipc_read(reply, connection) != 0;
}
