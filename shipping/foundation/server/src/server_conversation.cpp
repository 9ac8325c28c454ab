// The thread-per-client model: the client thread and the conversation it runs.
#include <cstdio>

#include "foundation/server/server_log.h"
#include "foundation/server/server_settings.h"
#include "foundation/server/server_threads.h"
#include "foundation/ipc/token_stubs.h"
#include "server_internal.h"

namespace foundation {
namespace {

// Serves one client until it closes the connection or a read or write fails. Each round reads a
// request, runs the handler, adds the status to the reply and writes it, using the same two token
// lists throughout.
constexpr uint16_t kReadClosed = 2;

}  // namespace

void srv_serve_client(IpcConnection* connection, uint32_t thread_number, ServerRequestHandler handler,
                      void* user_data) {
  TokenList* request = tok_init_instance();
  TokenList* reply = tok_init_instance();
  // Declared outside the loop, so an exemption granted during one request holds for the rest of
  // the conversation.
  int16_t exempt = 0;
  while (request != nullptr && reply != nullptr) {
    uint16_t read = tok_ipc_read(request, connection);
    // A client that closes is the normal end and is not logged, unlike the other read failures.
    if (read == kReadClosed) break;
    if (read != 0) {
      srv_logf(kLogError, "Unable to Read: Thread %d", static_cast<int>(thread_number));
      break;
    }
    int level = srv_log_level();
    if (level >= 2) srv_logf(kLogRead, "Read:  Thread %d", static_cast<int>(thread_number));
    srv_log_tokens(request, level);
    tok_start_add(reply);

    int16_t status = detail::run_request(handler, request, reply, thread_number, user_data, &exempt, kStatusNoHandler);
    // Added whatever the outcome, so a client also learns of a missing handler or a closed gate.
    detail::add_status(reply, status);

    if (tok_ipc_write(reply, connection) != 0) {
      // An exempt connection's client may leave without its reply: that ends it quietly.
      if (exempt == 0) srv_logf(kLogError, "Unable to Write: Thread %d", static_cast<int>(thread_number));
      break;
    }
    // Read again, since the level may have changed while the handler ran.
    level = srv_log_level();
    if (level >= 2) srv_logf(kLogWrite, "Write: Thread %d", static_cast<int>(thread_number));
    srv_log_tokens(reply, level);
  }
  if (request != nullptr) tok_dispose_instance(request);
  if (reply != nullptr) tok_dispose_instance(reply);
}

}  // namespace foundation
