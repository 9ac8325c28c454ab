// What the transfer tests share: private settings directories, and a connected pair of
// connection ends of one kind.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "foundation/ipc/ipc_connection.h"
#include "platform/win_errors.h"

class TransferDirectories {
 public:
  TransferDirectories() {
    char dir[] = "/tmp/token_transfer_XXXXXX";
    dir_ = mkdtemp(dir) != nullptr ? dir : "/tmp";
    setenv("WINDIR", dir_.c_str(), 1);
    setenv("REGISTRY_DIR", (dir_ + "/registry").c_str(), 1);
    setenv("PIPE_DIR", (dir_ + "/pipes").c_str(), 1);
  }
  ~TransferDirectories() { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  TransferDirectories(const TransferDirectories&) = delete;
  TransferDirectories& operator=(const TransferDirectories&) = delete;

 private:
  std::string dir_;
};

// A client end and the server end that accepted it.
struct ConnectedPair {
  IpcConnection client{};
  IpcConnection server{};

  // 0, or the error of the step that failed.
  uint32_t connect(uint16_t kind) {
    IpcConnection listener{};
    uint16_t port = 0;
    if (uint32_t error = foundation::ipc_listen(kind, &listener, "\\pipe\\TRANSFER", &port, 0)) return error;
    const char* target = kind == foundation::kIpcSocket ? "127.0.0.1" : "\\pipe\\TRANSFER";
    if (uint32_t error = foundation::ipc_open(kind, target, port, &client, 1000)) return error;
    uint32_t error = platform::win::WSAEWOULDBLOCK;
    for (int i = 0; i < 200 && (error == platform::win::WSAEWOULDBLOCK || error == platform::win::ERROR_PIPE_LISTENING);
         ++i) {
      error = foundation::ipc_accept(&listener, &server);
      if (error != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A socket listener stays apart from the accepted socket; a pipe instance became the server end.
    if (kind == foundation::kIpcSocket) foundation::ipc_close(&listener);
    return error;
  }
  void close() {
    if (client.kind != 0) foundation::ipc_close(&client);
    if (server.kind != 0) foundation::ipc_close(&server);
    client.kind = server.kind = 0;
  }
  ~ConnectedPair() { close(); }
};
