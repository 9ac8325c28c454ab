// Packages rated per second through RATE over the named pipe kind against a running PKGQUOTE
// (seeded in a temporary directory, the fake shipping server started), from 1, 2, 4 and 8 clients
// at once, each rating an open shipment list of 1 or 10 Ground packages; beside it a token-list
// echo server on a pipe of the same kind in this process, answering a request of RATE's size
// with a reply of RATE's reply's size. At the end: RATE as a ratio of the echo at each client
// count, and how each grows from 1 to 8 clients.
//
// Where the time goes (release build, a shared 15-core machine, 8 clients): the server spends
// about 6 us of CPU per RATE of one package. Each thread keeps the charts, chart tables and charge
// tables it decoded until the resource file changes, and writes the reply's money texts itself,
// so rating is about a tenth of it; the pipe's sends and receives take about half, and the
// raised priority (two priority calls per request, which the request keeps) about a fifth. No
// lock dominates: RATE grows faster than linearly from 1 to 8 clients, as the echo does, because
// busy processors wake the serving threads sooner.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/base/date.h"
#include "foundation/ipc/ipc_connection.h"
#include "foundation/ipc/token_stubs.h"
#include "kmrtoken/token_ids.h"
#include "ratio_reporter.h"

namespace {

using namespace foundation;
using Items = std::vector<std::pair<int16_t, std::string>>;

constexpr const char* kServerPipe = "\\pipe\\PKGQUOTE";
constexpr const char* kEchoPipe = "\\pipe\\BENCHRATEECHO";

std::filesystem::path g_root;
std::string g_bin;
pid_t g_hub = -1;
pid_t g_server = -1;
Items g_rate_reply;  // a real RATE reply, which the echo server answers with
std::atomic<bool> g_stop{false};

pid_t spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

bool wait_for(const std::function<bool()>& ready, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool file_has(const std::filesystem::path& path, const char* text) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str().find(text) != std::string::npos;
}

bool start_server() {
  for (const char* dir : {"win", "registry", "pipes", "data", "import", "formats"}) {
    std::filesystem::create_directories(g_root / dir);
  }
  setenv("WINDIR", (g_root / "win").c_str(), 1);
  setenv("REGISTRY_DIR", (g_root / "registry").c_str(), 1);
  setenv("PIPE_DIR", (g_root / "pipes").c_str(), 1);
  setenv("OBJECT_NAMESPACE", ("pkgquote-bench-" + std::to_string(getpid())).c_str(), 1);
  setenv("KESMOOR_ZONE_DIR", (g_root / "data" / "zones").c_str(), 1);
  setenv("KESMOOR_IMPORT_DIR", (g_root / "import").c_str(), 1);
  setenv("KESMOOR_FORMAT_DIR", (g_root / "formats").c_str(), 1);

  pid_t seed = spawn({g_bin + "/pkgquote_seed", (g_root / "data").string(), "--shipper", "1:ACME"});
  int status = 0;
  if (seed < 0 || waitpid(seed, &status, 0) != seed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;

  g_hub = spawn({"/usr/bin/python3", FAKE_HUB, "--pipe-dir", (g_root / "pipes").string(), "--pipe", "vxm", "--ready",
                 (g_root / "hub.ready").string(), "--log", "/dev/null", "--shipper", "1:ACME"});
  if (g_hub < 0 || !wait_for([] { return std::filesystem::exists(g_root / "hub.ready"); }, 10)) return false;

  const std::filesystem::path log = g_root / "server.log";
  g_server = spawn({"/bin/sh", "-c",
                    "cd '" + (g_root / "data").string() + "' && exec '" + g_bin + "/PKGQUOTE' >'" + log.string() +
                        "' 2>&1"});
  return g_server >= 0 && wait_for([&] { return file_has(log, "Ready..."); }, 30);
}

void stop_server() {
  for (pid_t* pid : {&g_server, &g_hub}) {
    if (*pid <= 0) continue;
    kill(*pid, SIGTERM);
    waitpid(*pid, nullptr, 0);
    *pid = -1;
  }
}

TokenList* list_of(const Items& items) {
  TokenList* list = tok_init_instance();
  for (const auto& [id, text] : items) tok_add_string(list, id, text.c_str());
  return list;
}

Items items_of(TokenList* list) {
  Items items;
  std::map<int16_t, uint32_t> seen;
  for (uint32_t i = 0;; ++i) {
    const int16_t id = tok_get(list, 0, i);
    if (id == 0) break;
    const char* text = nullptr;
    tok_get_string(list, id, seen[id]++, &text);
    items.push_back({id, text != nullptr ? text : ""});
  }
  return items;
}

std::string code_of(TokenList* reply) {
  const char* text = nullptr;
  return tok_get_string(reply, TOKEN_CODE, 0, &text) != 0 && text != nullptr ? text : "";
}

std::string ship_date() {
  DateRec date{};
  date.year = 2026;
  date.month = 12;
  date.day = 28;
  return std::to_string(date_to_long(date));
}

Items rate_request() { return {{TOKEN_RATE, ""}, {TOKEN_LISTID, "1"}}; }

Items package_request() {
  const char* fields[] = {"60601", "998", "Consignee", "", "100 Main St", "", "Chicago", "IL", "", "", "0",
                          "606010000"};
  std::string address;
  for (const char* field : fields) address += std::string(field) + "\xD7";
  return {{TOKEN_ITEM, ""},        {TOKEN_LISTID, "1"},     {TOKEN_SHIPPER, "1"},
          {TOKEN_SERVICE, "1"},    {TOKEN_PKGTYPE, "1"},    {TOKEN_WEIGHT, "5"},
          {TOKEN_SHIPDATE, ship_date()}, {TOKEN_RCPNA, address}};
}

// One request and its reply; the reply's CODE.
std::string ask(IpcConnection* connection, const Items& request, TokenList* reply) {
  TokenList* list = list_of(request);
  tok_start_add(reply);
  const bool ok = tok_ipc_write(list, connection) == 0 && tok_ipc_read(reply, connection) == 0;
  tok_dispose_instance(list);
  return ok ? code_of(reply) : "transfer failed";
}

// A connection to the server with list 1 open and holding `packages` packages.
bool open_list(IpcConnection* connection, int packages, std::string* why) {
  if (ipc_open(kIpcNamedPipe, kServerPipe, 0, connection, 10000) != 0) {
    *why = "cannot connect";
    return false;
  }
  TokenList* reply = tok_init_instance();
  std::string code = ask(connection, {{TOKEN_START, ""}, {TOKEN_LISTID, "1"}}, reply);
  for (int n = 0; code == "0" && n < packages; ++n) code = ask(connection, package_request(), reply);
  tok_dispose_instance(reply);
  if (code != "0") *why = "setting up the list: " + code;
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
    ipc_listen(kIpcNamedPipe, &listener, kEchoPipe, &port, 0);
    std::thread([client]() mutable {
      TokenList* request = tok_init_instance();
      TokenList* reply = list_of(g_rate_reply);
      while (tok_ipc_read(request, &client) == 0 && tok_ipc_write(reply, &client) == 0) {
      }
      tok_dispose_instance(request);
      tok_dispose_instance(reply);
      ipc_close(&client);
    }).detach();
  }
}

void RateOverPipe(benchmark::State& state) {
  const int packages = static_cast<int>(state.range(0));
  IpcConnection connection;
  std::string why;
  if (!open_list(&connection, packages, &why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  TokenList* request = list_of(rate_request());
  TokenList* reply = tok_init_instance();
  for (auto _ : state) {
    if (tok_ipc_write(request, &connection) != 0 || tok_ipc_read(reply, &connection) != 0 || code_of(reply) != "0") {
      state.SkipWithError("RATE failed");
      break;
    }
  }
  state.counters["packages"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * packages, benchmark::Counter::kIsRate);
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
  TokenList* request = list_of(rate_request());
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

BENCHMARK(RateOverPipe)->ArgName("packages")->Arg(1)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();
BENCHMARK(RateOverPipe)->ArgName("packages")->Arg(10)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(EchoOverPipe)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();

std::vector<bench::Ratio> ratios() {
  auto rate = [](const char* threads) { return std::string("RateOverPipe/packages:1/real_time/threads:") + threads; };
  auto echo = [](const char* threads) { return std::string("EchoOverPipe/real_time/threads:") + threads; };
  std::vector<bench::Ratio> list;
  for (const char* threads : {"1", "2", "4", "8"}) {
    list.push_back({std::string("RATE of 1 package / echo, ") + threads + " client(s)", rate(threads), echo(threads)});
  }
  list.push_back({"RATE of 1 package, 8 clients / 1 client", rate("8"), rate("1")});
  list.push_back({"echo, 8 clients / 1 client", echo("8"), echo("1")});
  return list;
}

// The shipper locked for the run, and a RATE reply of the list the benchmark rates, for the echo
// server to answer with.
bool capture_rate_reply() {
  IpcConnection connection;
  std::string why;
  if (ipc_open(kIpcNamedPipe, kServerPipe, 0, &connection, 10000) != 0) return false;
  TokenList* locked = tok_init_instance();
  const std::string code = ask(&connection, {{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}}, locked);
  tok_dispose_instance(locked);
  ipc_close(&connection);
  if (code != "0") {
    std::fprintf(stderr, "LOCK SHIPPER: %s\n", code.c_str());
    return false;
  }
  if (!open_list(&connection, 1, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return false;
  }
  TokenList* reply = tok_init_instance();
  const bool ok = ask(&connection, rate_request(), reply) == "0";
  g_rate_reply = items_of(reply);
  tok_dispose_instance(reply);
  ipc_close(&connection);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  char dir[] = "/tmp/pkgquote_bench_XXXXXX";
  if (mkdtemp(dir) == nullptr) return 1;
  g_root = dir;
  g_bin = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  int code = 1;
  if (!start_server()) {
    std::fprintf(stderr, "PKGQUOTE did not start; its log: %s\n", (g_root / "server.log").c_str());
  } else if (capture_rate_reply()) {
    IpcConnection listener;
    uint16_t port = 0;
    ipc_listen(kIpcNamedPipe, &listener, kEchoPipe, &port, 0);
    std::thread(serve_echo, listener).detach();
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter({"packages", "round_trips"}, ratios());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    code = 0;
  }
  g_stop = true;
  stop_server();
  std::filesystem::remove_all(g_root);
  _exit(code);
}
