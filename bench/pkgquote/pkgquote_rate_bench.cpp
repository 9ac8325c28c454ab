// Shipment lists rated per second through RATE over the named pipe kind against a running PKGQUOTE
// and a running EXPQUOTE (each seeded in a temporary directory, the fake shipping server started),
// from 1, 2, 4 and 8 clients at once, each rating an open list of 1 or 10 packages; beside them a
// token-list echo server on a pipe of the same kind in this process, answering a request of
// RATE's size with PKGQUOTE's reply to that list. At the end: each RATE as a ratio of the echo of
// its reply, EXPQUOTE's RATE as a ratio of PKGQUOTE's, and how each grows from 1 to 8 clients.
//
// On a shared machine the load moves between benchmarks: run with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true, and the ratios are taken from the medians.
//
// Where the time goes (default build, a shared 15-core machine, 8 clients): a server spends about
// 21 us of CPU per RATE of one package (PKGQUOTE and EXPQUOTE alike, each thread keeping the
// tables it decoded until the resource file changes) and PKGQUOTE about 26 us per RATE of ten, so
// the packages themselves cost little. The rest is the request's own: the pipe's sends and
// receives take about half, and the raised priority (two priority calls per request, which the
// request keeps) about a fifth; without those two calls RATE of ten packages ran at 0.56x the
// echo instead of 0.43x in the same conditions.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "rate_server_processes.h"
#include "ratio_reporter.h"

namespace {

using bench::ask;
using bench::Items;
using bench::list_of;
using bench::text_of;
using namespace foundation;

constexpr const char* kEchoPipe = "\\pipe\\BENCHRATEECHO";

// A rate server as the benchmark drives it: its pipe and the ITEM request of one package.
struct RateServer {
  const char* pipe;
  Items (*package)(const std::string& list);
};

Items ups_package(const std::string& list) {
  return {{TOKEN_ITEM, ""},    {TOKEN_LISTID, list},   {TOKEN_SHIPPER, "1"},
          {TOKEN_SERVICE, "1"}, {TOKEN_PKGTYPE, "1"},  {TOKEN_WEIGHT, "5"},
          {TOKEN_SHIPDATE, bench::ship_date()}, {TOKEN_RCPNA, bench::chicago()}};
}

Items dhl_package(const std::string& list) {
  return {{TOKEN_ITEM, ""},     {TOKEN_LISTID, list},   {TOKEN_SHIPPER, "1"},
          {TOKEN_SERVICE, "1"}, {TOKEN_PKGTYPE, "100"}, {TOKEN_WEIGHT, "5"},
          {TOKEN_SHIPDATE, bench::ship_date()}, {TOKEN_RCPNA, bench::chicago()}};
}

const RateServer kPkgquote{"\\pipe\\PKGQUOTE", ups_package};
const RateServer kExpquote{"\\pipe\\EXPQUOTE", dhl_package};

// The list of n packages has id n: the echo server answers a RATE of it with PKGQUOTE's reply.
std::map<std::string, Items> g_echo_replies;
std::atomic<bool> g_stop{false};

Items rate_request(int packages) { return {{TOKEN_RATE, ""}, {TOKEN_LISTID, std::to_string(packages)}}; }

// A connection to the server with a list of `packages` packages open.
bool open_list(const RateServer& server, IpcConnection* connection, int packages, std::string* why) {
  if (ipc_open(kIpcNamedPipe, server.pipe, 0, connection, 10000) != 0) {
    *why = std::string("cannot connect to ") + server.pipe;
    return false;
  }
  const std::string list = std::to_string(packages);
  TokenList* reply = tok_init_instance();
  std::string code = ask(connection, {{TOKEN_START, ""}, {TOKEN_LISTID, list}}, reply);
  for (int n = 0; code == "0" && n < packages; ++n) code = ask(connection, server.package(list), reply);
  tok_dispose_instance(reply);
  if (code != "0") *why = std::string("setting up the list on ") + server.pipe + ": " + code;
  return code == "0";
}

void serve_echo(IpcConnection listener) {
  uint16_t port = 0;
  while (!g_stop) {
    IpcConnection client;
    if (ipc_accept(&listener, &client) != 0) {
      usleep(1000);
      continue;
    }
    // Without a new instance no later client can connect; they report it.
    if (ipc_listen(kIpcNamedPipe, &listener, kEchoPipe, &port, 0) != 0) return;
    std::thread([client]() mutable {
      std::map<std::string, TokenList*> replies;
      for (const auto& [list, items] : g_echo_replies) replies[list] = list_of(items);
      TokenList* request = tok_init_instance();
      while (tok_ipc_read(request, &client) == 0) {
        auto reply = replies.find(text_of(request, TOKEN_LISTID));
        if (reply == replies.end() || tok_ipc_write(reply->second, &client) != 0) break;
      }
      tok_dispose_instance(request);
      for (auto& [list, reply] : replies) tok_dispose_instance(reply);
      ipc_close(&client);
    }).detach();
  }
}

void RateOverPipe(benchmark::State& state, const RateServer* server) {
  const int packages = static_cast<int>(state.range(0));
  IpcConnection connection;
  std::string why;
  if (!open_list(*server, &connection, packages, &why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  TokenList* request = list_of(rate_request(packages));
  TokenList* reply = tok_init_instance();
  for (auto _ : state) {
    if (tok_ipc_write(request, &connection) != 0 || tok_ipc_read(reply, &connection) != 0 ||
        text_of(reply, TOKEN_CODE) != "0") {
      state.SkipWithError("RATE failed");
      break;
    }
  }
  const double requests = static_cast<double>(state.iterations());
  state.counters["requests"] = benchmark::Counter(requests, benchmark::Counter::kIsRate);
  state.counters["packages"] = benchmark::Counter(requests * packages, benchmark::Counter::kIsRate);
  tok_dispose_instance(request);
  tok_dispose_instance(reply);
  ipc_close(&connection);
}

void EchoOverPipe(benchmark::State& state) {
  IpcConnection connection;
  if (ipc_open(kIpcNamedPipe, kEchoPipe, 0, &connection, 10000) != 0) {
    state.SkipWithError("cannot connect");
    return;
  }
  TokenList* request = list_of(rate_request(static_cast<int>(state.range(0))));
  TokenList* reply = tok_init_instance();
  for (auto _ : state) {
    if (tok_ipc_write(request, &connection) != 0 || tok_ipc_read(reply, &connection) != 0) {
      state.SkipWithError("echo failed");
      break;
    }
  }
  state.counters["round_trips"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  tok_dispose_instance(request);
  tok_dispose_instance(reply);
  ipc_close(&connection);
}

BENCHMARK_CAPTURE(RateOverPipe, pkgquote, &kPkgquote)
    ->ArgName("packages")->Arg(1)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK_CAPTURE(RateOverPipe, pkgquote, &kPkgquote)->ArgName("packages")->Arg(10)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK_CAPTURE(RateOverPipe, expquote, &kExpquote)->ArgName("packages")->Arg(1)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(EchoOverPipe)->ArgName("packages")->Arg(1)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK(EchoOverPipe)->ArgName("packages")->Arg(10)->Threads(1)->Threads(8)->UseRealTime();

std::string rate(const char* server, int packages, const char* threads) {
  return std::string("RateOverPipe/") + server + "/packages:" + std::to_string(packages) + "/real_time/threads:" +
         threads;
}

std::string echo(int packages, const char* threads) {
  return "EchoOverPipe/packages:" + std::to_string(packages) + "/real_time/threads:" + threads;
}

std::vector<bench::Ratio> ratios() {
  std::vector<bench::Ratio> list;
  for (const char* threads : {"1", "2", "4", "8"}) {
    list.push_back({std::string("RATE of 1 package / echo, ") + threads + " client(s)", rate("pkgquote", 1, threads),
                    echo(1, threads)});
  }
  for (const char* threads : {"1", "8"}) {
    list.push_back({std::string("RATE of 10 packages / echo, ") + threads + " client(s)",
                    rate("pkgquote", 10, threads), echo(10, threads)});
  }
  for (const char* threads : {"1", "8"}) {
    list.push_back({std::string("EXPQUOTE RATE / PKGQUOTE's, 1 package, ") + threads + " client(s)",
                    rate("expquote", 1, threads), rate("pkgquote", 1, threads)});
  }
  list.push_back({"RATE of 1 package, 8 clients / 1 client", rate("pkgquote", 1, "8"), rate("pkgquote", 1, "1")});
  list.push_back({"EXPQUOTE RATE, 8 clients / 1 client", rate("expquote", 1, "8"), rate("expquote", 1, "1")});
  list.push_back({"echo, 8 clients / 1 client", echo(1, "8"), echo(1, "1")});
  return list;
}

// The shipper locked on the server for the run.
bool lock_shipper(const RateServer& server) {
  IpcConnection connection;
  if (ipc_open(kIpcNamedPipe, server.pipe, 0, &connection, 10000) != 0) return false;
  TokenList* reply = tok_init_instance();
  const std::string code = ask(&connection, {{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}}, reply);
  tok_dispose_instance(reply);
  ipc_close(&connection);
  if (code != "0") std::fprintf(stderr, "LOCK SHIPPER on %s: %s\n", server.pipe, code.c_str());
  return code == "0";
}

// PKGQUOTE's RATE reply of a list of n packages, for the echo server to answer with.
bool capture_rate_reply(int packages) {
  IpcConnection connection;
  std::string why;
  if (!open_list(kPkgquote, &connection, packages, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return false;
  }
  TokenList* reply = tok_init_instance();
  const bool ok = ask(&connection, rate_request(packages), reply) == "0";
  g_echo_replies[std::to_string(packages)] = bench::items_of(reply);
  tok_dispose_instance(reply);
  ipc_close(&connection);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  char dir[] = "/tmp/pkgquote_bench_XXXXXX";
  if (mkdtemp(dir) == nullptr) return 1;
  const std::filesystem::path root = dir;
  const std::string bin = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  setenv("KESMOOR_ZONE_DIR", (root / "ups" / "zones").c_str(), 1);
  int code = 1;
  {
    bench::RateServerProcesses processes(root, bin, FAKE_HUB);
    if (!processes.start_hub()) {
      std::fprintf(stderr, "the fake shipping server did not start\n");
    } else if (!processes.start_server("PKGQUOTE", "pkgquote_seed", "ups")) {
      std::fprintf(stderr, "PKGQUOTE did not start; its log: %s\n", processes.log_of("ups").c_str());
    } else if (!processes.start_server("EXPQUOTE", "expquote_seed", "dhl")) {
      std::fprintf(stderr, "EXPQUOTE did not start; its log: %s\n", processes.log_of("dhl").c_str());
    } else if (lock_shipper(kPkgquote) && lock_shipper(kExpquote) && capture_rate_reply(1) && capture_rate_reply(10)) {
      IpcConnection listener;
      uint16_t port = 0;
      if (ipc_listen(kIpcNamedPipe, &listener, kEchoPipe, &port, 0) != 0) {
        std::fprintf(stderr, "cannot listen on the echo pipe\n");
      } else {
        std::thread(serve_echo, listener).detach();
        benchmark::Initialize(&argc, argv);
        bench::RatioReporter reporter({"requests", "round_trips"}, ratios());
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        code = 0;
      }
    }
    g_stop = true;
  }
  std::filesystem::remove_all(root);
  _exit(code);
}
