// Round trips per second of a token list request and reply of 1 KB and of 10 KB, through KMRTOKEN
// bound by name, over the named pipe kind and over TCP on loopback, with 1 and 64 clients at
// once; beside it echoes of the same bytes: raw ones written on the socket API (a Unix seqpacket
// socket, a TCP socket without delay), the physical limit of this machine, and one over the
// platform's pipe calls. At the end the token round trips are given as ratios of their peers.
//
// The servers run on threads of this process, one thread per client, as the family's
// thread-per-client servers do. Settings and pipes live in a temporary directory.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/token_stubs.h"
#include "platform/ipc.h"
#include "ratio_reporter.h"

namespace {

using namespace foundation;

constexpr const char* kTokenPipe = "\\pipe\\BENCHTOKEN";
constexpr const char* kBarePipe = "\\pipe\\BENCHBARE";
// The longest message any server echoes: the length and 10 KB of payload.
constexpr size_t kLongestMessage = 10240 + 4;

std::atomic<bool> g_stop{false};
std::string g_raw_unix_path;

// Accepts clients of a connection-layer listener, each on a thread that echoes token lists.
void serve_tokens(uint16_t kind, IpcConnection listener) {
  uint16_t port = 0;
  while (!g_stop) {
    IpcConnection client;
    if (ipc_accept(&listener, &client) != 0) {
      usleep(1000);
      continue;
    }
    // Without a new instance no later client can connect; they report it.
    if (kind == kIpcNamedPipe && ipc_listen(kind, &listener, kTokenPipe, &port, 0) != 0) return;
    std::thread([client]() mutable {
      TokenList* list = tok_init_instance();
      while (tok_ipc_read(list, &client) == 0 && tok_ipc_write(list, &client) == 0) {
      }
      tok_dispose_instance(list);
      ipc_close(&client);
    }).detach();
  }
}

void serve_bare_pipe() {
  platform::PipeHandle instance = platform::kNoPipe;
  if (platform::pipe_create(kBarePipe, 0, &instance) != 0) return;  // the clients cannot connect and say so
  while (!g_stop) {
    if (platform::pipe_connect(instance) != 0) {
      usleep(1000);
      continue;
    }
    platform::PipeHandle taken = instance;
    const bool more = platform::pipe_create(kBarePipe, 0, &instance) == 0;
    std::thread([taken] {
      std::vector<char> buffer(kLongestMessage);
      uint32_t got = 0, sent = 0;
      while (platform::pipe_read(taken, buffer.data(), kLongestMessage, &got) == 0 && got > 0 &&
             platform::pipe_write(taken, buffer.data(), got, &sent) == 0) {
      }
      platform::pipe_close(taken);
    }).detach();
    if (!more) return;  // later clients cannot connect and say so
  }
}

int tcp_socket() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

bool read_exactly(int fd, char* buffer, size_t size) {
  for (size_t got = 0; got < size;) {
    ssize_t n = recv(fd, buffer + got, size - got, 0);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

void serve_bare_tcp(int listener) {
  while (!g_stop) {
    int client = accept(listener, nullptr, nullptr);
    if (client < 0) {
      usleep(1000);
      continue;
    }
    int one = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // The client's first 4 bytes say the size of the messages it echoes, as a raw server that
    // knows its protocol's sizes would.
    std::thread([client] {
      uint32_t size = 0;
      if (!read_exactly(client, reinterpret_cast<char*>(&size), sizeof size) || size > kLongestMessage) size = 0;
      std::vector<char> buffer(size);
      while (size > 0 && read_exactly(client, buffer.data(), size) &&
             send(client, buffer.data(), size, MSG_NOSIGNAL) == static_cast<ssize_t>(size)) {
      }
      close(client);
    }).detach();
  }
}

// One receive and one send a message: a seqpacket socket keeps each message whole.
void serve_raw_unix(int listener) {
  while (!g_stop) {
    int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      usleep(1000);
      continue;
    }
    std::thread([client] {
      std::vector<char> buffer(kLongestMessage);
      for (;;) {
        ssize_t n = recv(client, buffer.data(), kLongestMessage, 0);
        if (n <= 0 || send(client, buffer.data(), static_cast<size_t>(n), MSG_NOSIGNAL) != n) break;
      }
      close(client);
    }).detach();
  }
}

sockaddr_un raw_unix_address() {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", g_raw_unix_path.c_str());
  return address;
}

// The servers cannot run without their listeners: the run ends.
void require(bool done, const char* what) {
  if (done) return;
  std::fprintf(stderr, "cannot %s\n", what);
  std::exit(1);
}

struct Servers {
  uint16_t token_port = 0;
  uint16_t bare_port = 0;

  Servers() {
    require(ipc_startup(kIpcSocket, 0) == 0, "start the socket library");
    IpcConnection pipe_listener, socket_listener;
    uint16_t unused = 0;
    require(ipc_listen(kIpcNamedPipe, &pipe_listener, kTokenPipe, &unused, 0) == 0, "listen on the token pipe");
    require(ipc_listen(kIpcSocket, &socket_listener, nullptr, &token_port, 0) == 0, "listen on a token socket");
    std::thread(serve_tokens, kIpcNamedPipe, pipe_listener).detach();
    std::thread(serve_tokens, kIpcSocket, socket_listener).detach();
    std::thread(serve_bare_pipe).detach();

    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 128);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    bare_port = ntohs(address.sin_port);
    std::thread(serve_bare_tcp, listener).detach();

    int unix_listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un unix_address = raw_unix_address();
    bind(unix_listener, reinterpret_cast<sockaddr*>(&unix_address), sizeof unix_address);
    listen(unix_listener, 128);
    std::thread(serve_raw_unix, unix_listener).detach();
  }
};

Servers& servers() {
  static Servers started;
  return started;
}

// A request of `bytes` payload bytes in items of a 2-byte id, 125 characters and a NUL.
TokenList* list_of(int64_t bytes) {
  TokenList* list = tok_init_instance();
  const std::string text(125, 'k');
  for (int64_t made = 0; made < bytes; made += 128) tok_add_string(list, static_cast<int16_t>(100 + made / 128 % 50), text.c_str());
  return list;
}

void TokenRoundTrip(benchmark::State& state) {
  const uint16_t kind = static_cast<uint16_t>(state.range(0));
  Servers& s = servers();
  IpcConnection connection;
  const char* target = kind == kIpcSocket ? "127.0.0.1" : kTokenPipe;
  if (ipc_open(kind, target, s.token_port, &connection, 5000) != 0) {
    state.SkipWithError("cannot connect");
    return;
  }
  TokenList* request = list_of(state.range(1));
  TokenList* reply = tok_init_instance();
  for (auto _ : state) {
    if (tok_ipc_write(request, &connection) != 0 || tok_ipc_read(reply, &connection) != 0) {
      state.SkipWithError("transfer failed");
      break;
    }
  }
  state.counters["round_trips"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  tok_dispose_instance(request);
  tok_dispose_instance(reply);
  ipc_close(&connection);
}

void BarePipeEcho(benchmark::State& state) {
  // The message of a token list of this many payload bytes: the length and the payload.
  const size_t size = static_cast<size_t>(state.range(0)) + 4;
  servers();
  platform::Pipe pipe;
  if (platform::pipe_wait(kBarePipe, 5000) != 0 || platform::pipe_open(kBarePipe, pipe.receive()) != 0) {
    state.SkipWithError("cannot connect");
    return;
  }
  std::vector<char> message(size, 'k'), echo(size);
  for (auto _ : state) {
    uint32_t sent = 0, got = 0;
    if (platform::pipe_write(pipe.get(), message.data(), size, &sent) != 0 ||
        platform::pipe_read(pipe.get(), echo.data(), size, &got) != 0 || got != size) {
      state.SkipWithError("echo failed");
      break;
    }
  }
  state.counters["round_trips"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void RawUnixEcho(benchmark::State& state) {
  // The message of a token list of this many payload bytes: the length and the payload.
  const size_t size = static_cast<size_t>(state.range(0)) + 4;
  servers();
  int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  sockaddr_un address = raw_unix_address();
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    state.SkipWithError("cannot connect");
    return;
  }
  std::vector<char> message(size, 'k'), echo(size);
  for (auto _ : state) {
    if (send(fd, message.data(), size, MSG_NOSIGNAL) != static_cast<ssize_t>(size) ||
        recv(fd, echo.data(), size, 0) != static_cast<ssize_t>(size)) {
      state.SkipWithError("echo failed");
      break;
    }
  }
  state.counters["round_trips"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  close(fd);
}

void BareTcpEcho(benchmark::State& state) {
  // The message of a token list of this many payload bytes: the length and the payload.
  const size_t size = static_cast<size_t>(state.range(0)) + 4;
  Servers& s = servers();
  int fd = tcp_socket();
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(s.bare_port);
  const uint32_t announced = static_cast<uint32_t>(size);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      send(fd, &announced, sizeof announced, MSG_NOSIGNAL) != sizeof announced) {
    close(fd);
    state.SkipWithError("cannot connect");
    return;
  }
  std::vector<char> message(size, 'k'), echo(size);
  for (auto _ : state) {
    if (send(fd, message.data(), size, MSG_NOSIGNAL) != static_cast<ssize_t>(size) ||
        !read_exactly(fd, echo.data(), size)) {
      state.SkipWithError("echo failed");
      break;
    }
  }
  state.counters["round_trips"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  close(fd);
}

// Payload bytes of a request: 1 KB, and ten times as much.
constexpr int64_t kPayloads[] = {1024, 10240};

void TokenArguments(benchmark::internal::Benchmark* b) {
  for (int64_t kind : {kIpcNamedPipe, kIpcSocket}) {
    for (int64_t bytes : kPayloads) b->Args({kind, bytes});
  }
  b->ArgNames({"kind", "bytes"});
}

void EchoArguments(benchmark::internal::Benchmark* b) {
  for (int64_t bytes : kPayloads) b->Arg(bytes);
  b->ArgName("bytes");
}

BENCHMARK(TokenRoundTrip)->Apply(TokenArguments)->Threads(1)->Threads(64)->UseRealTime();
BENCHMARK(RawUnixEcho)->Apply(EchoArguments)->Threads(1)->Threads(64)->UseRealTime();
BENCHMARK(BarePipeEcho)->Apply(EchoArguments)->Threads(1)->Threads(64)->UseRealTime();
BENCHMARK(BareTcpEcho)->Apply(EchoArguments)->Threads(1)->Threads(64)->UseRealTime();

std::vector<bench::Ratio> ratios() {
  std::vector<bench::Ratio> list;
  for (int64_t bytes : kPayloads) {
    const std::string size = "/bytes:" + std::to_string(bytes);
    const std::string of = bytes == 1024 ? " 1 KB" : " 10 KB";
    for (const char* threads : {"1", "64"}) {
      const std::string suffix = std::string("/real_time/threads:") + threads;
      const std::string clients = std::string(",") + (threads[1] ? " 64 clients" : " 1 client");
      const std::string pipe = "TokenRoundTrip/kind:1" + size + suffix;
      const std::string tcp = "TokenRoundTrip/kind:2" + size + suffix;
      list.push_back({"token pipe / raw Unix-socket echo," + of + clients, pipe, "RawUnixEcho" + size + suffix});
      list.push_back({"token TCP / raw TCP echo," + of + clients, tcp, "BareTcpEcho" + size + suffix});
      list.push_back({"token pipe / platform pipe echo," + of + clients, pipe, "BarePipeEcho" + size + suffix});
    }
  }
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  char dir[] = "/tmp/ipc_bench_XXXXXX";
  if (mkdtemp(dir) == nullptr) return 1;
  const std::string root = dir;
  setenv("WINDIR", root.c_str(), 1);
  setenv("REGISTRY_DIR", (root + "/registry").c_str(), 1);
  setenv("PIPE_DIR", (root + "/pipes").c_str(), 1);
  g_raw_unix_path = root + "/raw_echo";
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter({"round_trips"}, ratios());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  g_stop = true;
  std::system(("rm -rf '" + root + "'").c_str());
  _exit(0);
}
