// EXPQUOTE's request handlers from outside tokens, handed to the dispatcher as one connection's
// requests would be, without a socket: a run of up to eight requests (token_requests.h). The
// server is set up as its start-up does, without the document modules and with the shipping
// server's answers to LOCK and UNLOCK given here (CODE 0); each input starts from the seeded
// resource file, two shippers, and the transactions file as start-up made it.
//
// Every request is answered with a status and a reply the token library can walk.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "expquote/dispatcher/dhl_dispatch.h"
#include "expquote/rating/dhl_seed_data.h"
#include "expquote/tables/dhl_server_state.h"
#include "expquote/tables/dhl_shippers.h"
#include "expquote/tables/dhl_transactions.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/server/server_gate.h"
#include "foundation/tables/fmt_host.h"
#include "foundation/tables/service_info.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tables/switch_table.h"
#include "foundation/tm/tm_engine.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_log.h"
#include "memory_resources.h"
#include "scratch_directory.h"
#include "tm_btrieve.h"
#include "token_requests.h"

namespace {

using namespace dhl;

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr size_t kMostRequests = 8;
constexpr int16_t kCodeToken = 152;

void quiet(const char*) {}

int granted(IpcConnection*, TokenList*, TokenList* reply) {
  foundation::tok_start_add(reply);
  foundation::tok_add_string(reply, kCodeToken, "0");
  return 0;
}

void set_up() {
  static const bool done = [] {
    const std::filesystem::path& root = fuzz::scratch_directory("dhl-requests-fuzz");
    for (const char* name : {"registry", "pipes", "formats", "data"}) std::filesystem::create_directories(root / name);
    ::setenv("WINDIR", root.c_str(), 1);
    ::setenv("REGISTRY_DIR", (root / "registry").c_str(), 1);
    ::setenv("PIPE_DIR", (root / "pipes").c_str(), 1);
    ::setenv("KESMOOR_FORMAT_DIR", (root / "formats").c_str(), 1);
    ::setenv("BT_PROCDIR", root.c_str(), 1);
    ::setenv("OBJECT_NAMESPACE", ("dhl-requests-fuzz-" + std::to_string(::getpid())).c_str(), 1);
    ::unsetenv("NETWORK_SERVERS");
    std::filesystem::current_path(root / "data");  // the transactions file's directory
    check(foundation::tok_bind());
    trn_set_log_sink(quiet);
    char message[256] = {};
    check(trn_bind_engine(message, sizeof message, false) == 1);
    foundation::shp_set_server_exchange(granted);
    return true;
  }();
  (void)done;
}

using Record = std::vector<uint8_t>;

int16_t record_call(uint16_t op, Record& buffer, uint32_t& length) {
  char key[trn_btrieve::kKeyLength] = {};
  return trn_btrieve::call(op, dhl_server().transactions.position_block.get(), buffer.data(), &length, key, 0);
}

// The transactions file's records in their order.
std::vector<Record> stored_records() {
  std::vector<Record> records;
  Record buffer(trn_btrieve::kRecordBufferSize);
  for (uint16_t op = trn_btrieve::kStepFirst;; op = trn_btrieve::kStepNext) {
    uint32_t length = static_cast<uint32_t>(buffer.size());
    if (record_call(op, buffer, length) != trn_btrieve::kOk) break;
    records.emplace_back(buffer.begin(), buffer.begin() + length);
  }
  return records;
}

// A new seeded resource file, its services and switches loaded.
void seed_tables() {
  DhlServer& server = dhl_server();
  server.resources = std::make_unique<MemoryResources>();
  check(dhl_seed_tables(*server.resources, {{1, "ACME", 1}, {2, "GLOBEX", 2}}) == 0);
  check(foundation::shp_load_service_info(*server.resources, &server.services));
  check(foundation::swt_load(*server.resources, &server.switches));
}

// The seeded resource file and its tables, once; and for every input the transactions file as
// start-up made it, its records put back in place of what the requests left (opening the file
// anew would cost many times what the requests do), with no other file beside it.
void start_afresh() {
  DhlServer& server = dhl_server();
  static const std::vector<Record> made = [&] {
    seed_tables();
    check(dhl_open_transactions() == 0);
    check(dhl_load_shippers() == 0);
    return stored_records();
  }();
  if (!server.transactions.is_open()) check(dhl_open_transactions() == 0);
  Record buffer(trn_btrieve::kRecordBufferSize);
  for (;;) {
    uint32_t length = static_cast<uint32_t>(buffer.size());
    if (record_call(trn_btrieve::kStepFirst, buffer, length) != trn_btrieve::kOk) break;
    check(record_call(trn_btrieve::kDelete, buffer, length) == trn_btrieve::kOk);
  }
  for (Record record : made) {
    uint32_t length = static_cast<uint32_t>(record.size());
    check(record_call(trn_btrieve::kInsert, record, length) == trn_btrieve::kOk);
  }
  const std::string transactions = std::filesystem::path(dhl_transactions_path()).filename().string();
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().filename().string().rfind(transactions, 0) != 0) std::filesystem::remove_all(entry.path());
  }
  dhl_free_shippers();
  foundation::swt_free(&server.switches);
  foundation::shp_free_service_info(&server.services);
  seed_tables();
  check(dhl_load_shippers() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  set_up();
  start_afresh();
  DhlConnectionContext context;
  const std::span<const DhlDispatchRow> rows = dhl_dispatch_table();
  fuzz::TokenRequests requests(data, size);
  for (size_t n = 0; n < kMostRequests && requests.more(); ++n) {
    TokenList* request = foundation::tok_init_instance();
    TokenList* reply = foundation::tok_init_instance();
    check(request != nullptr && reply != nullptr);
    const DhlDispatchRow& row = rows[requests.start(rows.size())];
    requests.fill(request, row.verb, row.object, row.object == kAnyToken);
    foundation::tok_start_add(reply);
    // As the framework runs every request: counted at the request gate, which a task closes.
    foundation::server_gate().pass(false, [&] { return dhl_dispatch_request(request, reply, context); });
    check(fuzz::reply_walks(reply));
    foundation::tok_dispose_instance(request);
    foundation::tok_dispose_instance(reply);
  }
  context.lists.clear();
  foundation::fmt_free_document(&context.document);
  return 0;
}
