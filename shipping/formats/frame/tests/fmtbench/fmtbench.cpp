// fmtbench: a server on the framework that drives a carrier's format modules as a rate server
// does, over its pipe FMTBENCH: LIST PRINT, PRINT, MORE, QUERY PRINT and ENUM DOCUMENT, STOCK and
// FORMAT, with the same host data. It runs in a directory holding FMTBENCH.RSC (the shipper table
// as resource FMTBENCH_SHIPPERS, default 1), the carrier's transactions file and its closed days;
// FMTBENCH_CARRIER names the carrier (2 UPS, 9 DHL) and KESMOOR_FORMAT_DIR the modules.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "foundation/base/memory.h"
#include "foundation/ipc/resource_stubs.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/server/print_spool.h"
#include "foundation/server/server_log.h"
#include "foundation/server/server_main.h"
#include "foundation/server/server_threads.h"
#include "foundation/tables/dhl_package_record.h"
#include "foundation/tables/fmt_host.h"
#include "foundation/tables/resource_library.h"
#include "foundation/tables/resource_loading.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tm/tm_engine.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_file_names.h"
#include "ups/data/ups_package_items.h"

using namespace foundation;

namespace {

constexpr int16_t kList = 8;
constexpr int16_t kMore = 9;
constexpr int16_t kPrint = 10;
constexpr int16_t kEnum = 72;
constexpr int16_t kStock = 117;
constexpr int16_t kFormat = 151;
constexpr int16_t kQuery = 158;
constexpr int16_t kDocument = 186;
constexpr int16_t kInvalidCommand = 3;

struct Bench {
  int16_t carrier = kCarrierUps;
  std::unique_ptr<ResourceAccess> resources;
  ShipperTable shippers;
  TransactionFile transactions;
};

Bench& bench() {
  static Bench state;
  return state;
}

FormatHostData host_data() { return FormatHostData{&bench().shippers, &bench().transactions}; }

int16_t setting(const char* name, int16_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? static_cast<int16_t>(std::atoi(value)) : fallback;
}

std::span<const ItemTypeEntry> item_types(int16_t carrier) {
  return carrier == foundation::kCarrierDhl ? foundation::dhl_item_types() : ups::ups_item_types();
}

struct Connection {
  FormatDocument* document = nullptr;
};

int16_t dispatch(TokenList* request, TokenList* reply, Connection& connection) {
  const int16_t verb = tok_get(request, 0, 0);
  const int16_t object = tok_get(request, 0, 1);
  FormatHostData data = host_data();
  if (verb == kMore) {
    int16_t status = fmt_output(&connection.document, reply);
    if (status != 0) fmt_free_document(&connection.document);
    return status;
  }
  fmt_free_document(&connection.document);
  if (verb == kPrint) {
    int16_t status = fmt_print(&connection.document, request, reply, &data, sizeof data);
    if (status != 0) fmt_free_document(&connection.document);
    return status;
  }
  if (verb == kList && object == kPrint) return fmt_list_print(request, reply, &data);
  if (verb == kQuery && object == kPrint) return fmt_query_print(request, reply);
  if (verb == kEnum && object == kDocument) return fmt_enum_documents(reply);
  if (verb == kEnum && object == kStock) return fmt_enum_stocks(reply);
  if (verb == kEnum && object == kFormat) return fmt_enum_formats(request, reply);
  return kInvalidCommand;
}

int16_t handle(TokenList* request, TokenList* reply, uint32_t, void* user_data) {
  return dispatch(request, reply, *static_cast<Connection*>(user_data));
}

void serve(IpcConnection* connection, uint32_t thread, int, char**, int) {
  Connection context;
  srv_serve_client(connection, thread, handle, &context);
  fmt_free_document(&context.document);
}

void release(ServerConnection*, void* user_data) {
  auto* context = static_cast<Connection*>(user_data);
  fmt_free_document(&context->document);
  context->~Connection();
  mem_free(context);
}

void set_up(IpcConnection*, uint32_t, int, char**, int, ServerConnection* connection) {
  auto* context = new (mem_alloc(sizeof(Connection))) Connection();
  srv_start_connection(connection, handle, release, context);
}

int fail(char* message, const char* text) {
  std::snprintf(message, kServerMessageSize, "%s", text);
  return 0;
}

int start(int16_t* status, char* message) {
  Bench& state = bench();
  state.carrier = setting("FMTBENCH_CARRIER", kCarrierUps);
  spool_delete_all();
  res_init(nullptr, 0);
  LibraryResourceFiles files;
  auto nothing_kept = [](int, std::vector<ResourceIdRange>*, ResourceAccess*, ResourceAccess*) {};
  if (res_load_resource_file("FMTBENCH", files, nothing_kept, &state.resources, 0) != 1 || state.resources == nullptr)
    return fail(message, "Unable to open Resource File.");
  if (!shp_load_table(*state.resources, setting("FMTBENCH_SHIPPERS", 1), &state.shippers))
    return fail(message, "Unable to load the shipper table.");
  if (trn_bind_engine(message, kServerMessageSize, true) != 1) return 0;
  char name[32];
  if (trn_file_name(name, sizeof name, kTrnTransactionsFile, "", state.carrier, 0, 0, 0) == 0)
    return fail(message, "Unable to name the Transactions File.");
  uint16_t opened = 0;
  if (!trn_open(name, kTrnTransactionsFile, item_types(state.carrier), state.transactions, opened, true, {})) {
    *status = static_cast<int16_t>(opened);
    return fail(message, "Unable to open Transactions File.");
  }
  fmt_link_modules(state.carrier);
  srv_log("Bench ready", kLogPlain);
  return 1;
}

void stop() {
  fmt_free_modules();
  trn_close(bench().transactions);
  trn_stop_engine();
  bench().resources.reset();
  res_shutdown();
  spool_delete_all();
}

}  // namespace

int main(int argc, char** argv) {
  constexpr uint16_t kThreadPerClient = 3;
  constexpr uint16_t kNamedPipe = 1;
  return srv_main("\\pipe\\FMTBENCH", 0, 0, kNamedPipe, kThreadPerClient, serve, start, stop, set_up, argc,
                  argv);
}
