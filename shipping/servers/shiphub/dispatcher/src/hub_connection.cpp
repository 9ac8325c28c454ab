/*
 * Gives every server connection its HubConnection: set-up builds one in foundation memory, fills
 * in number, locality and peer, and hands it to the server threads as user data. Requests then
 * come back through handle with that context and go on to the dispatcher, until release takes it
 * apart.
 */
#include "shiphub/dispatcher/hub_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <new>

#include "announcements.h"
#include "foundation/base/memory.h"
#include "foundation/server/server_threads.h"
#include "program_register.h"
#include "shiphub/dispatcher/hub_dispatch.h"

namespace shiphub {
namespace {

int16_t handle(TokenList* request, TokenList* reply, uint32_t, void* user_data) {
  return hub_dispatch_request(request, reply, *static_cast<HubConnection*>(user_data));
}

// A closed connection takes its registrations and its queued announcements with it.
void release(foundation::ServerConnection*, void* user_data) {
  auto* connection = static_cast<HubConnection*>(user_data);
  announcements().forget(*connection);
  // Entries are matched by this object's address, so they go while the object still exists.
  program_register().remove_connection(*connection);
  // Built by placement new in a mem_alloc block, so the destructor is called by name; delete would
  // not fit that block.
  connection->~HubConnection();
}

}  // namespace

std::string connection_peer(const IpcConnection& connection) {
  // A pipe has no socket address to ask for.
  if (foundation::ipc_is_pipe_kind(connection.kind)) return kThisMachinePeer;
  sockaddr_storage address = {};
  socklen_t length = sizeof address;
  if (::getpeername(static_cast<int>(connection.handle), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return "unknown";
  }
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET) {
    ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&address)->sin_addr, text, sizeof text);
  } else if (address.ss_family == AF_INET6) {
    ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr, text, sizeof text);
  }
  // The text is still empty for a family other than the two above or after a failed conversion.
  return text[0] != '\0' ? text : "unknown";
}

void hub_set_up_connection(IpcConnection* connection, uint32_t number, int, char**, int,
                           foundation::ServerConnection* server_connection) {
  void* block = foundation::mem_alloc(sizeof(HubConnection));
  auto* context = new (block) HubConnection();
  context->server = server_connection;
  context->number = number;
  context->local = foundation::ipc_is_pipe_kind(connection->kind);
  context->peer = connection_peer(*connection);
  // The context is filled in first, since the handler may use it from here on.
  foundation::srv_start_connection(server_connection, handle, release, context);
}

}  // namespace shiphub
