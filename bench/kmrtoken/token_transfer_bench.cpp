// The cost of moving one token list across a connection, without the other end's wake-up: one
// thread writes a list and reads it back on a connected pair (pipe kind, TCP on loopback), beside
// a raw send and receive of the same bytes on a socket pair of the same kind written on the
// socket API. What is left between the two is the token layer's own work per message. Each run
// also shows its time per kilobyte, which stays flat from the smallest list to the longest pipe
// message when the layer copies nothing and grows nothing per item.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "foundation/ipc/ipc_connection.h"
#include "platform/win_errors.h"
#include "ratio_reporter.h"
#include "token_store.h"
#include "token_transfer.h"

namespace {

using foundation::kIpcNamedPipe;
using foundation::kIpcSocket;

// A list of `bytes` payload bytes in items of 128.
TokenList* list_of(int64_t bytes) {
  TokenList* list = kmrtoken::tok_create();
  const std::string text(125, 't');
  for (int64_t made = 0; made < bytes; made += 128) kmrtoken::tok_append(list, 100, text.c_str(), kmrtoken::TokenFamily::kOrdinary);
  return list;
}

// Messages per second, and the time a kilobyte of them takes.
void count_messages(benchmark::State& state, size_t message_bytes) {
  const double messages = static_cast<double>(state.iterations());
  state.counters["messages"] = benchmark::Counter(messages, benchmark::Counter::kIsRate);
  state.counters["per_KB"] = benchmark::Counter(messages * static_cast<double>(message_bytes) / 1024,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

bool connect_pair(uint16_t kind, IpcConnection* client, IpcConnection* server) {
  IpcConnection listener{};
  uint16_t port = 0;
  if (foundation::ipc_listen(kind, &listener, "\\pipe\\TRANSFERBENCH", &port, 0) != 0) return false;
  const char* target = kind == kIpcSocket ? "127.0.0.1" : "\\pipe\\TRANSFERBENCH";
  if (foundation::ipc_open(kind, target, port, client, 1000) != 0) return false;
  uint32_t error = 1;
  for (int i = 0; i < 200 && error != 0; ++i) {
    error = foundation::ipc_accept(&listener, server);
    if (error != 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (kind == kIpcSocket) foundation::ipc_close(&listener);
  return error == 0;
}

void TokenWriteAndRead(benchmark::State& state) {
  const uint16_t kind = static_cast<uint16_t>(state.range(0));
  IpcConnection client{}, server{};
  if (!connect_pair(kind, &client, &server)) {
    state.SkipWithError("cannot connect");
    return;
  }
  TokenList* sent = list_of(state.range(1));
  TokenList* received = kmrtoken::tok_create();
  for (auto _ : state) {
    if (kmrtoken::transfer_ipc_write(sent, &client) != kmrtoken::kTransferOk ||
        kmrtoken::transfer_ipc_read(received, &server) != kmrtoken::kTransferOk) {
      state.SkipWithError("transfer failed");
      break;
    }
  }
  count_messages(state, sent->payload_length + 4);
  kmrtoken::tok_release(sent);
  kmrtoken::tok_release(received);
  foundation::ipc_close(&client);
  foundation::ipc_close(&server);
}

// A socket pair of the kind: Unix seqpacket for pipes, TCP on loopback without delay.
bool raw_pair(uint16_t kind, int* a, int* b) {
  if (kind == kIpcNamedPipe) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return false;
    *a = ends[0];
    *b = ends[1];
    return true;
  }
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bool ok = bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(listener, 1) == 0 &&
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  *a = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ok = ok && connect(*a, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  *b = ok ? accept(listener, nullptr, nullptr) : -1;
  close(listener);
  int one = 1;
  setsockopt(*a, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return ok && *b >= 0;
}

bool receive_exactly(int fd, char* buffer, size_t size) {
  for (size_t got = 0; got < size;) {
    ssize_t n = recv(fd, buffer + got, size - got, 0);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

void RawSendAndReceive(benchmark::State& state) {
  const uint16_t kind = static_cast<uint16_t>(state.range(0));
  int a = -1, b = -1;
  if (!raw_pair(kind, &a, &b)) {
    state.SkipWithError("cannot connect");
    return;
  }
  TokenList* sent = list_of(state.range(1));
  const std::vector<char> message(sent->payload_length + 4, 'r');
  std::vector<char> buffer(message.size());
  kmrtoken::tok_release(sent);
  for (auto _ : state) {
    if (send(a, message.data(), message.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(message.size()) ||
        !receive_exactly(b, buffer.data(), buffer.size())) {
      state.SkipWithError("transfer failed");
      break;
    }
  }
  count_messages(state, message.size());
  close(a);
  close(b);
}

// Kind, then payload bytes; a TCP send of more than its small send buffer would wait for a reader.
void Arguments(benchmark::internal::Benchmark* b) {
  for (int64_t bytes : {128, 1024, 4096, 16384, 60000}) b->Args({kIpcNamedPipe, bytes});
  for (int64_t bytes : {128, 1024}) b->Args({kIpcSocket, bytes});
  b->ArgNames({"kind", "bytes"});
}
BENCHMARK(TokenWriteAndRead)->Apply(Arguments);
BENCHMARK(RawSendAndReceive)->Apply(Arguments);

std::vector<bench::Ratio> ratios() {
  std::vector<bench::Ratio> list;
  auto add = [&](const char* kind_name, int kind, int bytes) {
    const std::string args = "/kind:" + std::to_string(kind) + "/bytes:" + std::to_string(bytes);
    list.push_back({std::string("token / raw, ") + kind_name + ", " + std::to_string(bytes) + " bytes",
                    "TokenWriteAndRead" + args, "RawSendAndReceive" + args});
  };
  for (int bytes : {128, 1024, 4096, 16384, 60000}) add("pipe", kIpcNamedPipe, bytes);
  for (int bytes : {128, 1024}) add("TCP", kIpcSocket, bytes);
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  char dir[] = "/tmp/token_transfer_bench_XXXXXX";
  if (mkdtemp(dir) == nullptr) return 1;
  const std::string root = dir;
  setenv("WINDIR", root.c_str(), 1);
  setenv("REGISTRY_DIR", (root + "/registry").c_str(), 1);
  setenv("PIPE_DIR", (root + "/pipes").c_str(), 1);
  if (foundation::ipc_startup(kIpcSocket, 0) != 0) return 1;
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter({"messages"}, ratios());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::system(("rm -rf '" + root + "'").c_str());
  return 0;
}
