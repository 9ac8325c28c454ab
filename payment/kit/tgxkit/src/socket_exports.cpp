// The socket sender's C exports.
#include <new>

#include "export_guard.h"
#include "kit/socket_sender.h"
#include "tgxkit/exports.h"

using namespace paykit;
using tgxkit::HandleKind;

void* socketCreate() {
  auto* socket = new (std::nothrow) Csocket();
  if (socket == nullptr) return nullptr;
  if (!tgxkit::add_live_handle(socket, HandleKind::socket)) {
    delete socket;
    return nullptr;
  }
  return socket;
}

int32_t socketDestroy(void* socket) {
  if (!tgxkit::remove_live_handle(socket, HandleKind::socket)) return 0;
  delete static_cast<Csocket*>(socket);
  return 1;
}

int32_t socketSendMessageBlock(void* socket, void* config, void* request, void* response) {
  return tgxkit::guard_export([&] {
    return SocketSendMessageBlock(tgxkit::live_handle<Csocket>(socket, HandleKind::socket), tgxkit::live_block(config),
                                  tgxkit::live_block(request), tgxkit::live_block(response));
  });
}

int32_t socketSendRawString(void* socket, void* config, const char* request, void* response, const char* name) {
  return tgxkit::guard_export([&] {
    return SocketSendRawString(tgxkit::live_handle<Csocket>(socket, HandleKind::socket), tgxkit::live_block(config),
                               request, tgxkit::live_block(response), name);
  });
}
