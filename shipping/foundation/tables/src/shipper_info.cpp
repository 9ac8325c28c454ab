// Loading the shipper table at start-up, in line with the shipping server's shippers.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/base/error_table.h"
#include "foundation/server/server_log.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/ipc/token_exchange_lists.h"
#include "foundation/ipc/token_stubs.h"
#include "ship_token_ids.h"

namespace foundation {
namespace {

// Brings the stored shipper table into line with the shippers the shipping server reports. The
// work is done on a private copy: rows the server lacks are dropped, new ones added, names and
// symbols refreshed, and the copy is saved if anything changed. Only then does it become the
// caller's table, which is empty until that point and stays so on failure. Resources of dropped
// rows are released after the save, so a failed save does not leave stored rows pointing at
// removed resources.
constexpr int16_t kEnumVerb = 72;
constexpr int16_t kNoServer = 184;
constexpr int16_t kUnknownError = 999;

struct ServerShipper {
  int16_t id = 0;
  std::string name;
  std::string symbol;
  // Tells a server that sent no symbol from one that sent an empty one; without a symbol the
  // stored one is kept.
  bool has_symbol = false;
};

// The shippers of ENUM SHIPPER: per shipper 118 ID and 119 NAME, 52 SYMBOL when the server sends
// one for every shipper.
int16_t ask_server(IpcConnection* connection, std::vector<ServerShipper>* shippers) {
  ExchangeLists lists;
  if (!lists.made()) return kUnknownError;
  tok_add(lists.request, kEnumVerb);
  tok_add(lists.request, tokens::kShipper);
  if (shp_server_exchange(connection, lists.request, lists.reply) != 0) return kNoServer;
  int16_t code = 0;
  // A reply without a status code is treated like no reply at all.
  if (tok_get_short(lists.reply, tokens::kCode, 0, 0, 1, &code) == 0) return kNoServer;
  if (code != 0) return code;
  for (uint32_t n = 0;; ++n) {
    ServerShipper shipper;
    // The nth id, name and symbol belong together, and the first missing id ends the list.
    if (tok_get_short(lists.reply, tokens::kId, n, 0, 1, &shipper.id) == 0) break;
    const char* text = nullptr;
    if (tok_get_string(lists.reply, tokens::kName, n, &text) != 0 && text != nullptr) shipper.name = text;
    text = nullptr;
    shipper.has_symbol = tok_get_string(lists.reply, tokens::kSymbol, n, &text) != 0 && text != nullptr;
    if (shipper.has_symbol) shipper.symbol = text;
    shippers->push_back(std::move(shipper));
  }
  return 0;
}

// Returns whether the field changed. Text is cut to leave room for the ending zero: in a field of
// 8, ABCDEFGHIJ becomes ABCDEFG. The whole field is compared, so leftover bytes after the old text
// count as a change.
template <size_t N>
bool set_text(char (&field)[N], const std::string& text) {
  char value[N] = {};
  std::snprintf(value, N, "%s", text.c_str());
  if (std::memcmp(field, value, N) == 0) return false;
  std::memcpy(field, value, N);
  return true;
}

ShipperTable empty_table(const ShipperInfoPlan& plan) {
  ShipperTable table;
  table.resource_id = plan.resource_id;
  table.record_size = plan.record_size;
  return table;
}

// A control record for a new row: 0, or 999 without a free id or when it cannot be written.
int16_t add_control(ResourceAccess& resources, const ShipperInfoPlan& plan, ShipperHead* head) {
  // A plan without control records leaves the new row owning nothing.
  if (plan.control_size == 0) return 0;
  auto id = res_next_free_id(resources, plan.first_resource_id);
  if (!id) return kUnknownError;
  std::vector<uint8_t> zeros(plan.control_size, 0);
  if (!resources.write(*id, zeros)) return kUnknownError;
  head->owned_resource = *id;
  return 0;
}

void report(ShipperTable* table, const ShipperCallbacks& callbacks) {
  srv_log("", kLogPlain);
  srv_log("Shipper Information:", kLogPlain);
  if (table->count() == 0) srv_log("  None", kLogPlain);
  for (size_t i = 0; i < table->count(); ++i) {
    // Without a check callback each shipper counts as configured. The flag is set after the table
    // was saved, so it changes only the table in memory.
    int16_t status = callbacks.check ? callbacks.check(table->record(i)) : 0;
    ShipperHead head = table->head(i);
    head.configured = status == 0 ? 1 : 0;
    table->set_head(i, head);
    std::string line = "  " + shp_name_or_undefined(head);
    if (status != 0) line += std::string(" (") + err_text(status) + ")";
    srv_log(line.c_str(), status != 0 ? kLogError : kLogPlain);
    if (callbacks.report) callbacks.report(table->record(i));
  }
}

}  // namespace

int16_t shp_load_shipper_info(ResourceAccess& resources, const ShipperInfoPlan& plan, ShipperTable* table,
                              IpcConnection* connection, const ShipperCallbacks& callbacks) {
  *table = empty_table(plan);
  // Heads are copied in and out of records, so a record must hold at least one.
  if (plan.record_size < sizeof(ShipperHead)) return kUnknownError;
  ShipperTable stored = empty_table(plan);
  // A missing resource counts as a change, so a table is saved even when the server has no
  // shippers.
  bool changed = !resources.exists(plan.resource_id);
  if (!changed && (!shp_load_table(resources, plan.resource_id, &stored) || stored.record_size != plan.record_size))
    return kUnknownError;
  stored.origin_offset = plan.origin_offset;

  std::vector<ServerShipper> shippers;
  if (int16_t status = ask_server(connection, &shippers); status != 0) return status;

  // Rows the server no longer has leave the table; what they own goes once the table is saved.
  std::vector<std::vector<uint8_t>> gone;
  // Going from the last row to the first keeps an erase from shifting rows still to be checked:
  // three rows are visited as 2, 1, 0.
  for (size_t i = stored.count(); i-- > 0;) {
    int16_t id = stored.head(i).id;
    bool known = false;
    for (const ServerShipper& shipper : shippers) known = known || shipper.id == id;
    if (known) continue;
    auto first = stored.records.begin() + static_cast<long>(i * stored.record_size);
    // The record is copied before it is erased because the remove callback needs it after the
    // save.
    gone.emplace_back(first, first + stored.record_size);
    stored.records.erase(first, first + stored.record_size);
    changed = true;
  }

  // On a failure the rows made here give back what they were given.
  std::vector<size_t> added;
  // Only the outside resources are given back; the rows themselves vanish with the private copy.
  // The indexes stay right because rows are only appended once removal is over.
  auto undo = [&](int16_t status) {
    for (size_t index : added) {
      if (callbacks.remove) callbacks.remove(stored.record(index));
      if (int16_t owned = stored.head(index).owned_resource; owned != 0 && plan.control_size != 0)
        resources.remove(owned);
    }
    return status;
  };
  for (const ServerShipper& shipper : shippers) {
    size_t index = 0;
    while (index < stored.count() && stored.head(index).id != shipper.id) ++index;
    if (index == stored.count()) {
      if (stored.count() >= 0xFFFF) return undo(kUnknownError);
      // The new row is all zeros and lands at index, which equals the old count.
      stored.records.resize(stored.records.size() + stored.record_size, 0);
      ShipperHead head{};
      head.id = shipper.id;
      if (int16_t status = add_control(resources, plan, &head); status != 0) return undo(status);
      stored.set_head(index, head);
      // Noted before the create callback runs, so if that fails, undo also covers this row and its
      // control record.
      added.push_back(index);
      if (int16_t status = callbacks.create ? callbacks.create(stored.record(index)) : 0; status != 0)
        return undo(status);
      changed = true;
    }
    ShipperHead head = stored.head(index);
    bool renamed = set_text(head.company, shipper.name);
    // set_text stands first so that the symbol is updated even when the name has already changed.
    if (shipper.has_symbol) renamed = set_text(head.symbol, shipper.symbol) || renamed;
    if (renamed) {
      stored.set_head(index, head);
      changed = true;
    }
  }

  if (changed && !shp_save_table(resources, stored)) return undo(kUnknownError);
  for (std::vector<uint8_t>& record : gone) {
    if (callbacks.remove) callbacks.remove(record.data());
    ShipperHead head;
    std::memcpy(&head, record.data(), sizeof head);
    // An id of 0 means the row owned no control record.
    if (head.owned_resource != 0 && plan.control_size != 0) resources.remove(head.owned_resource);
  }
  *table = std::move(stored);
  report(table, callbacks);
  return 0;
}

}  // namespace foundation
