// SHIPHUB's request handlers from outside tokens, handed to the dispatcher as a connection's
// requests would be, without a socket. The first byte of the input tells the connection (bit 0:
// over a pipe of this machine, else a socket from another); the rest is a run of up to eight
// requests on it (token_requests.h). Each input starts from an empty resource file and script
// directory.
//
// Every request is answered with a status and a reply the token library can walk; a handler that
// changed the tables leaves them in a state a fresh load reads back.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "announcements.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/server/server_gate.h"
#include "shiphub/tables/hub_data.h"
#include "shiphub/dispatcher/hub_dispatch.h"
#include "memory_resources.h"
#include "program_register.h"
#include "scratch_directory.h"
#include "token_requests.h"

namespace {

using namespace shiphub;

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr size_t kMostRequests = 8;

void set_up() {
  static const bool done = [] {
    const std::filesystem::path& root = fuzz::scratch_directory("hub-requests-fuzz");
    for (const char* name : {"registry", "pipes", "formats", "data"}) std::filesystem::create_directories(root / name);
    ::setenv("WINDIR", root.c_str(), 1);
    ::setenv("REGISTRY_DIR", (root / "registry").c_str(), 1);
    ::setenv("PIPE_DIR", (root / "pipes").c_str(), 1);
    ::setenv("KESMOOR_FORMAT_DIR", (root / "formats").c_str(), 1);
    ::setenv("OBJECT_NAMESPACE", ("hub-requests-fuzz-" + std::to_string(::getpid())).c_str(), 1);
    ::unsetenv("NETWORK_SERVERS");
    std::filesystem::current_path(root / "data");  // the stored scripts' directory
    check(foundation::tok_bind());
    return true;
  }();
  (void)done;
}

// An empty resource file, its tables loaded, and no script file.
void start_afresh() {
  for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
  HubData& data = hub_data();
  data.resources = std::make_unique<LockedResources>(std::make_unique<MemoryResources>());
  std::string reason;
  check(data.numbers.load(*data.resources) && data.shippers.load(*data.resources, &reason) &&
        data.scripts.load(*data.resources));
}

// The tables as a fresh load reads them from what the handlers wrote.
void check_reloads() {
  HubData& data = hub_data();
  SystemNumbers numbers;
  ShipperStore shippers;
  ScriptIndex scripts;
  std::string reason;
  check(numbers.load(*data.resources) && shippers.load(*data.resources, &reason) && scripts.load(*data.resources));
  check(numbers.list(std::nullopt).size() == data.numbers.list(std::nullopt).size());
  check(scripts.entries().size() == data.scripts.entries().size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  set_up();
  start_afresh();
  HubConnection connection;
  connection.number = 1;
  connection.local = (data[0] & 1) != 0;
  connection.peer = connection.local ? kThisMachinePeer : "10.0.0.7";
  const std::span<const HubDispatchRow> rows = hub_dispatch_table();

  fuzz::TokenRequests requests(data + 1, size - 1);
  for (size_t n = 0; n < kMostRequests && requests.more(); ++n) {
    TokenList* request = foundation::tok_init_instance();
    TokenList* reply = foundation::tok_init_instance();
    check(request != nullptr && reply != nullptr);
    const HubDispatchRow& row = rows[requests.start(rows.size())];
    requests.fill(request, row.verb, row.object, row.object == kAnyObject);
    foundation::tok_start_add(reply);
    // As the framework runs every request: counted at the request gate, which a task closes.
    foundation::server_gate().pass(false, [&] { return hub_dispatch_request(request, reply, connection); });
    check(fuzz::reply_walks(reply));
    foundation::tok_dispose_instance(request);
    foundation::tok_dispose_instance(reply);
  }
  check_reloads();
  announcements().forget(connection);
  program_register().remove_connection(connection);
  return 0;
}
