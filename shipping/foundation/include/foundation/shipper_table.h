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

#include "foundation/resource_access.h"
#include "foundation/shipper_record.h"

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
bool shp_load_table(ResourceAccess& resources, int16_t resource_id, ShipperTable* table);
bool shp_save_table(ResourceAccess& resources, const ShipperTable& table);

// The shipper of the request: with one shipper that one; otherwise the request's 220 SHIPPER, or
// shipper_id when there is no request. index receives its position.
int16_t shp_find_shipper(TokenList* request, int16_t shipper_id, int check_configured, const ShipperTable* table,
                         size_t* index, int require_in_use);
// The same, requiring the in-use flag.
int16_t shp_get_shipper(TokenList* request, int16_t shipper_id, int check_configured, const ShipperTable* table,
                        size_t* index);

// The shipper's name, or "Shipper Undefined" when blank.
std::string shp_name_or_undefined(const ShipperHead& head);

// Per record 118 ID, 52 SYMBOL, 119 NAME, 267 LOCK (in use), then the callback. 185 without a
// table.
using ShipperEnumCallback = std::function<void(TokenList* reply, const uint8_t* record)>;
int16_t shp_enum_shippers(TokenList* reply, const ShipperTable* table, const ShipperEnumCallback& callback);

// Calls release for each record (the carrier frees what the row owns), then empties the table.
void res_free_table_rows(ShipperTable* table, const std::function<void(const uint8_t* record)>& release);

// The exchange with the shipping server: sends request over the connection and reads its reply;
// 0, or non-zero when the exchange failed. By default the token library's transfers over the
// connection (none: failed); tests set their own.
using ShipServerExchange = int (*)(IpcConnection* connection, TokenList* request, TokenList* reply);
void shp_set_server_exchange(ShipServerExchange exchange);

// LOCK and UNLOCK of the request's shipper at the shipping server, naming this program and this
// machine; on its 0 the in-use flag is set or cleared and the table saved. 184 when the exchange
// fails, 999 without a token list, else the server's 152 CODE.
int16_t shp_lock(TokenList* request, ResourceAccess& resources, ShipperTable* table, IpcConnection* connection,
                 int16_t program);
int16_t shp_unlock(TokenList* request, ResourceAccess& resources, ShipperTable* table, IpcConnection* connection,
                   int16_t program);

}  // namespace foundation
