/*
 * Runs each client's requests through the dispatcher with one DhlConnectionContext per connection.
 * The user_data pointer given at set-up comes back in handle, so the requests of one connection
 * share its lists and its format document.
 */
#include "expquote/dispatcher/dhl_connection.h"

#include <new>

#include "expquote/dispatcher/dhl_dispatch.h"
#include "foundation/base/memory.h"
#include "foundation/server/server_threads.h"
#include "foundation/tables/fmt_host.h"

namespace dhl {
namespace {

int16_t handle(TokenList* request, TokenList* reply, uint32_t, void* user_data) {
  return dhl_dispatch_request(request, reply, *static_cast<DhlConnectionContext*>(user_data));
}

void end_connection(DhlConnectionContext& context) {
  context.lists.clear();
  foundation::fmt_free_document(&context.document);
}

void release(foundation::ServerConnection*, void* user_data) {
  auto* context = static_cast<DhlConnectionContext*>(user_data);
  end_connection(*context);
  // Pairs with the placement new in dhl_set_up_connection: a context built in a raw block needs
  // its destructor called by hand.
  context->~DhlConnectionContext();
}

}  // namespace

void dhl_serve_client(IpcConnection* connection, uint32_t thread_number, int, char**, int) {
  DhlConnectionContext context;
  // The framework is given a pointer to this local, which therefore has to stay in scope until the
  // call returns.
  foundation::srv_serve_client(connection, thread_number, handle, &context);
  end_connection(context);
}

void dhl_set_up_connection(IpcConnection*, uint32_t, int, char**, int, foundation::ServerConnection* server_connection) {
  void* block = foundation::mem_alloc(sizeof(DhlConnectionContext));
  auto* context = new (block) DhlConnectionContext();
  foundation::srv_start_connection(server_connection, handle, release, context);
}

}  // namespace dhl
