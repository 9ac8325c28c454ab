// A program of the family as the IPC tests meet it: it binds KMRTOKEN and WSOCK32 by name from
// its own directory, as the family's programs do.
//
//   ipc_peer serve PIPE   echo server on the named pipe PIPE and on a socket port the system
//                         chooses; prints "ready PORT", serves every client on a thread of its
//                         own until its standard input closes. A reply holds the request's
//                         items, then item 1 with their count. A client whose message cannot be
//                         read is closed; the others go on.
//   ipc_peer binder       calls token stubs and prints what they gave, one line each.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/base/popup.h"
#include "foundation/ipc/token_stubs.h"
#include "platform/win_errors.h"

namespace {

using namespace foundation;

void serve_client(IpcConnection connection) {
  TokenList* request = tok_init_instance();
  TokenList* reply = tok_init_instance();
  while (tok_ipc_read(request, &connection) == 0) {
    tok_start_add(reply);
    uint32_t count = 0;
    const char* text = nullptr;
    for (int16_t id; (id = tok_get_string(request, 0, count, &text)) != 0; ++count) tok_add_string(reply, id, text);
    tok_add_long(reply, 1, 0, static_cast<int32_t>(count));
    if (tok_ipc_write(reply, &connection) != 0) break;
  }
  tok_dispose_instance(request);
  tok_dispose_instance(reply);
  ipc_close(&connection);
}

bool input_closed() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, 0) != 1) return false;
  char byte;
  return read(STDIN_FILENO, &byte, 1) <= 0;
}

int serve(const char* pipe_name) {
  IpcConnection pipe_listener, socket_listener;
  uint16_t port = 0;
  if (ipc_startup(kIpcSocket, 0) != 0 || ipc_listen(kIpcNamedPipe, &pipe_listener, pipe_name, &port, 0) != 0 ||
      ipc_listen(kIpcSocket, &socket_listener, nullptr, &port, 0) != 0) {
    std::printf("failed\n");
    return 1;
  }
  std::printf("ready %u\n", port);
  std::fflush(stdout);
  while (!input_closed()) {
    IpcConnection client;
    bool idle = true;
    if (ipc_accept(&pipe_listener, &client) == 0) {
      std::thread(serve_client, client).detach();
      // The accepted client took the instance; the pipe needs a new one.
      if (ipc_listen(kIpcNamedPipe, &pipe_listener, pipe_name, &port, 0) != 0) return 1;
      idle = false;
    }
    if (ipc_accept(&socket_listener, &client) == 0) {
      std::thread(serve_client, client).detach();
      idle = false;
    }
    if (idle) usleep(5000);
  }
  std::fflush(nullptr);
  _exit(0);
}

int binder() {
  popup_set_service_mode(true);
  TokenList* list = tok_init_instance();
  std::printf("create %s\n", list == nullptr ? "null" : "list");
  IpcConnection connection{};
  std::printf("ipc_read %u\n", tok_ipc_read(list, &connection));
  const char* text = "untouched";
  int16_t found = tok_get_string(list, 197, 0, &text);
  std::printf("get_string %d [%s]\n", found, text);
  int16_t value = 77;
  found = tok_get_short(list, 161, 0, 0, 1, &value);
  std::printf("get_short %d %d\n", found, value);
  std::printf("add %u\n", tok_add_string(list, 197, "x"));
  tok_dispose_instance(list);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "serve") == 0) return serve(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "binder") == 0) return binder();
  std::fprintf(stderr, "usage: ipc_peer serve PIPE | ipc_peer binder\n");
  return 2;
}
