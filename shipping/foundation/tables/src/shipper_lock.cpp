// LOCK and UNLOCK of a shipper at the shipping server.
#include <cstring>

#include "foundation/ipc/client_stubs.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/ipc/token_exchange_lists.h"
#include "foundation/ipc/token_stubs.h"
#include "ship_token_ids.h"

namespace foundation {
namespace {

// Locks or unlocks a shipper by asking the shipping server first and recording the change locally
// only once the server agrees. Both public calls share one routine, which finds the shipper, sends
// the verb and then writes the in-use flag to the table and its resource. The exchange runs over
// the IPC connection unless a replacement function has been set.
constexpr int16_t kNoServer = 184;
constexpr int16_t kUnknownError = 999;

ShipServerExchange g_exchange = nullptr;

std::string machine_name() {
  char name[16] = {};
  if (client_get_machine_name(name) == 0) return std::string();
  // strnlen stops at 16, so a name that fills the buffer without a terminator still ends there.
  return std::string(name, strnlen(name, sizeof name));
}

int16_t change_lock(int16_t verb, TokenList* request, ResourceAccess& resources, ShipperTable* table,
                    IpcConnection* connection, int16_t program) {
  size_t index = 0;
  // Neither the configured nor the in-use check is asked for, because a shipper about to be locked
  // is not in use yet.
  if (int16_t status = shp_find_shipper(request, 0, 0, table, &index, 0); status != 0) return status;
  ShipperHead head = table->head(index);
  ExchangeLists lists;
  if (!lists.made()) return kUnknownError;
  tok_add(lists.request, verb);
  tok_add_short(lists.request, tokens::kShipper, 0, head.id);
  tok_add_short(lists.request, tokens::kProgram, 0, program);
  tok_add_string(lists.request, tokens::kMachine, machine_name().c_str());
  if (shp_server_exchange(connection, lists.request, lists.reply) != 0) return kNoServer;
  int16_t status = 0;
  // A reply without a status code counts as no server (184), while a non-zero code goes back
  // unchanged before the table is touched.
  if (tok_get_short(lists.reply, tokens::kCode, 0, 0, 1, &status) == 0) return kNoServer;
  if (status != 0) return status;
  head.in_use = verb == tokens::kLock ? 1 : 0;
  table->set_head(index, head);
  return shp_save_table(resources, *table) ? 0 : kUnknownError;
}

}  // namespace

void shp_set_server_exchange(ShipServerExchange exchange) { g_exchange = exchange; }

int shp_server_exchange(IpcConnection* connection, TokenList* request, TokenList* reply) {
  // The replacement comes before the null check, so it also serves callers that have no
  // connection.
  if (g_exchange != nullptr) return g_exchange(connection, request, reply);
  if (connection == nullptr) return 1;
  return tok_ipc_write(request, connection) != 0 || tok_ipc_read(reply, connection) != 0;
}

int16_t shp_lock(TokenList* request, ResourceAccess& resources, ShipperTable* table, IpcConnection* connection,
                 int16_t program) {
  return change_lock(tokens::kLock, request, resources, table, connection, program);
}

int16_t shp_unlock(TokenList* request, ResourceAccess& resources, ShipperTable* table, IpcConnection* connection,
                   int16_t program) {
  return change_lock(tokens::kUnlock, request, resources, table, connection, program);
}

}  // namespace foundation
