// The shipper table: one resource per carrier holding every shipper record, loaded at start-up
// and kept for the process. Its resource: 6 bytes kept as read, the 16-bit count at 6, the 16-bit
// record size at 8 and the records from 10. Every record starts with ShipperHead.
//
// Lookups answer the family's statuses: 185 no table, 148 "Invalid or missing shipper id",
// 183 "Shipper not being used", 128 when the configured flag is asked for and clear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/shipper_record.h"

struct IpcConnection;
struct TokenList;

namespace foundation {

struct ShipperTable {
  int16_t resource_id = 0;
  uint8_t header[6] = {};
  uint16_t record_size = 0;
  std::vector<uint8_t> records;  // count x record_size bytes
  // Where a record keeps its origin id (16-bit), or -1 when the carrier's records have none.
  int origin_offset = -1;

  size_t count() const { return record_size != 0 ? records.size() / record_size : 0; }
  uint8_t* record(size_t index) { return records.data() + index * record_size; }
  ShipperHead head(size_t index) const;
  void set_head(size_t index, const ShipperHead& head);
  int16_t origin_of(size_t index) const;
};

// Reads the table resource; false when it is absent or its counts do not fit its bytes (records
// shorter than the head are refused).
[[nodiscard]] bool shp_load_table(ResourceAccess& resources, int16_t resource_id, ShipperTable* table);
[[nodiscard]] bool shp_save_table(ResourceAccess& resources, const ShipperTable& table);

// The shipper of the request: with one shipper that one; otherwise the request's 220 SHIPPER, or
// shipper_id when there is no request. index receives its position.
[[nodiscard]] int16_t shp_find_shipper(TokenList* request, int16_t shipper_id, int check_configured, const ShipperTable* table,
                         size_t* index, int require_in_use);
// The same, requiring the in-use flag.
[[nodiscard]] int16_t shp_get_shipper(TokenList* request, int16_t shipper_id, int check_configured, const ShipperTable* table,
                        size_t* index);

// The shipper's name, or "Shipper Undefined" when blank.
std::string shp_name_or_undefined(const ShipperHead& head);

// Per record 118 ID, 52 SYMBOL, 119 NAME, 267 LOCK (in use), then the callback. 185 without a
// table.
using ShipperEnumCallback = std::function<void(TokenList* reply, const uint8_t* record)>;
[[nodiscard]] int16_t shp_enum_shippers(TokenList* reply, const ShipperTable* table, const ShipperEnumCallback& callback);

// Calls release for each record (the carrier frees what the row owns), then empties the table.
void res_free_table_rows(ShipperTable* table, const std::function<void(const uint8_t* record)>& release);

// The exchange with the shipping server: sends request over the connection and reads its reply;
// 0, or non-zero when the exchange failed. By default the token library's transfers over the
// connection (none: failed); tests set their own.
using ShipServerExchange = int (*)(IpcConnection* connection, TokenList* request, TokenList* reply);
void shp_set_server_exchange(ShipServerExchange exchange);
// One exchange through the one set (or the default).
[[nodiscard]] int shp_server_exchange(IpcConnection* connection, TokenList* request, TokenList* reply);

// LOCK and UNLOCK of the request's shipper at the shipping server, naming this program and this
// machine; on its 0 the in-use flag is set or cleared and the table saved. 184 when the exchange
// fails, 999 without a token list, else the server's 152 CODE.
[[nodiscard]] int16_t shp_lock(TokenList* request, ResourceAccess& resources, ShipperTable* table, IpcConnection* connection,
                 int16_t program);
[[nodiscard]] int16_t shp_unlock(TokenList* request, ResourceAccess& resources, ShipperTable* table, IpcConnection* connection,
                   int16_t program);

// What a carrier's shipper table holds and does beyond the common head, for the loader below.
struct ShipperInfoPlan {
  int16_t resource_id = 0;        // the table's resource
  uint16_t record_size = 0;       // the carrier's record
  size_t control_size = 0;        // the control record each row owns (0: none)
  int16_t first_resource_id = 0;  // free ids for control records are taken from here up
  int origin_offset = -1;         // ShipperTable::origin_offset
};
struct ShipperCallbacks {
  std::function<int16_t(uint8_t* record)> create;         // a shipper new to the table: 0 or a status
  std::function<void(uint8_t* record)> remove;            // a shipper the shipping server no longer has
  std::function<int16_t(const uint8_t* record)> check;    // 0 when it may be used, else the reason
  std::function<void(const uint8_t* record)> report;      // its lines in the log after its name
};

// Start-up: reads the table (an empty one when the resource is absent) and brings it in line with
// the shipping server's ENUM SHIPPER over the connection: each shipper it answers keeps its row
// (its name and symbol taken from the answer) or gets a new one with a zero-filled control
// record; the rows of the others are removed with their control records. The table is saved when
// it changed. Then "Shipper Information:" and per shipper its name, " (%s)" with the reason when
// check refuses it (the row is then not configured), and its report; "  None" without shippers.
// 0; 184 when the exchange fails; the server's 152 CODE; 999 when the table cannot be read,
// written or holds no room.
[[nodiscard]] int16_t shp_load_shipper_info(ResourceAccess& resources, const ShipperInfoPlan& plan, ShipperTable* table,
                              IpcConnection* connection, const ShipperCallbacks& callbacks);

}  // namespace foundation
