// The UPS shippers: loading the shipper table with the UPS record's callbacks, and the
// supervisory requests that read and change shippers, their charts and hundredweight tables,
// commitment data, origins, holidays and switches (MODIFY, ENUM, GET, SET and its data, COMMIT,
// ADD, DELETE).
//
// Every handler works on ups_server() and answers 0 or a row of the shared error-message table.
// The ones that change tables run behind the request gate (the dispatcher takes it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/tables/shipper_record.h"
#include "foundation/tm/tm_request_close_out.h"
#include "ups/charts/name_address.h"
#include "ups/data/ups_server_state.h"

struct TokenList;

namespace ups {

inline constexpr int16_t kUpsShipperResource = 1000;
inline constexpr int16_t kUpsHolidayResource = 2;  // carrier 2's holiday list
inline constexpr size_t kUpsControlSize = sizeof(foundation::UpsControlRecord);
inline constexpr int16_t kUpsFirstShipperResource = 2000;

// What the handlers need of the program beyond ups_server(); the program sets them at start-up.
struct UpsProgramHooks {
  // The transactions file, its directory (close-out files lie there too) and the item types.
  // Unset: ups_server().transactions in the current directory, no item types.
  std::function<TrnFilePlace()> file_place;
  // Closes the transactions file and opens it again (after MODIFY INDEX changed the switches).
  // Unset: the file is left open as it is.
  std::function<int16_t()> reopen_transactions;
  // Loads the zone charts of carrier "UPS" again, in a mode (1, or 2 for LOAD BULK 2). Unset:
  // ADD ORIGIN loads none (the next start does) and LOAD BULK answers 58.
  std::function<int16_t(int16_t mode)> load_zone_charts;
  // The name and address services the chart loader asks about countries; null: the library's.
  NameAddress* name_address = nullptr;
};
void ups_set_program_hooks(UpsProgramHooks hooks);
const UpsProgramHooks& ups_program_hooks();

// Start-up and REFRESH SHIPPER: loads the shipper table (resource 1000) of ups_server()'s
// resource file and brings it in line with the shipping server over ups_server().hub (ENUM
// SHIPPER): new shippers get a control record and a hundredweight table, shippers the server no
// longer has lose theirs with their charts. Each shipper is validated and reported in the log.
// 0, or the status that stopped the load (the table is then left empty).
[[nodiscard]] int16_t ups_load_shippers();
// Empties ups_server().shippers; what the records name stays in the resource file.
void ups_free_shippers();

// The shipper callbacks of the loader, on one 420-byte record.
// A new shipper: a hundredweight table from the service information (a free id from 2000 up).
[[nodiscard]] int16_t ups_new_shipper(foundation::UpsShipperRecord& record);
// A deleted shipper: its hundredweight table, its charts and its chart table.
void ups_delete_shipper(foundation::UpsShipperRecord& record);
// 0 when the shipper may be stored, else the first rule it breaks (1, 120, 175, 351, 326, 147).
[[nodiscard]] int16_t ups_check_shipper(const foundation::UpsShipperRecord& record);
// The shipper's settings, line by line into the log.
void ups_report_shipper(const foundation::UpsShipperRecord& record);
// ENUM SHIPPER's fields of one shipper.
void ups_enum_shipper_fields(TokenList* reply, const foundation::UpsShipperRecord& record);

// The request handlers.
[[nodiscard]] int16_t ups_modify_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
[[nodiscard]] int16_t ups_enum_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
[[nodiscard]] int16_t ups_get_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
[[nodiscard]] int16_t ups_set_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
// COMMITMENT or CWTINFO after SET: rows for the staged update.
[[nodiscard]] int16_t ups_set_data(TokenList* request, TokenList* reply, UpsConnectionContext& context);
[[nodiscard]] int16_t ups_commit_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
[[nodiscard]] int16_t ups_add_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);
[[nodiscard]] int16_t ups_delete_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);

}  // namespace ups
