/*
 * Keeps one request context for as long as a client connection lasts, by two routes that share the
 * same handler. Either the context lives on the stack of the thread that serves the client, or it
 * is built in an allocated block and travels with the server connection until the release callback
 * runs. Both routes finish through the same cleanup.
 */
#include "ups_connection.h"

#include <new>

#include "foundation/tables/fmt_host.h"
#include "foundation/base/memory.h"
#include "foundation/server/server_threads.h"
#include "ups_dispatch.h"

namespace ups {
namespace {

int16_t handle(TokenList* request, TokenList* reply, uint32_t, void* user_data) {
  return ups_dispatch_request(request, reply, *static_cast<UpsConnectionContext*>(user_data));
}

// The connection's open shipment lists, its staged update and its document go with it.
void end_connection(UpsConnectionContext& context) {
  context.lists.clear();
  context.staged.reset();
  foundation::fmt_free_document(&context.document);
}

void release(foundation::ServerConnection*, void* user_data) {
  auto* context = static_cast<UpsConnectionContext*>(user_data);
  end_connection(*context);
  // Placement new built the context, so its destructor has to be called by hand.
  context->~UpsConnectionContext();
}

}  // namespace

void ups_serve_client(IpcConnection* connection, uint32_t thread_number, int, char**, int) {
  UpsConnectionContext context;
  foundation::srv_serve_client(connection, thread_number, handle, &context);
  end_connection(context);
}

void ups_set_up_connection(IpcConnection*, uint32_t, int, char**, int, foundation::ServerConnection* server_connection) {
  void* block = foundation::mem_alloc(sizeof(UpsConnectionContext));
  auto* context = new (block) UpsConnectionContext();
  foundation::srv_start_connection(server_connection, handle, release, context);
}

}  // namespace ups
