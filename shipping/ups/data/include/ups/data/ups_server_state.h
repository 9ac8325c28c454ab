// What the UPS rate server keeps for the whole process and for each client connection, and the
// form of its request handlers.
//
// The process-wide state is filled by the server's start-up before any client is served and
// emptied by its shut-down after the last one has gone; handlers read it freely and change the
// tables only while they run alone behind the request gate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/fmt_host.h"
#include "foundation/tables/origin_table.h"
#include "foundation/tables/resource_access.h"
#include "foundation/tables/service_info.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tables/switch_table.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_request_lists.h"

struct IpcConnection;
struct TokenList;

namespace ups {

inline constexpr int16_t kUpsCarrier = 2;
inline constexpr int16_t kUpsProgram = 2;
inline constexpr int16_t kStatusUnsupported = 58;  // "Unsupported function"

// A SET request's rows, kept until COMMIT.
struct UpsStagedUpdate {
  int16_t object = 0;          // the SET request's object: COMMITMENT or CWTINFO
  int16_t expected_rows = 0;   // its COUNT
  int16_t rows_taken = 0;
  int16_t target_resource = 0;
  int16_t shipper_id = 0;
  std::vector<uint8_t> rows;
  int16_t commitment_kind = 0;  // COMMITMENT: the table's kind (195 RESTYPE)
};

struct UpsConnectionContext {
  ShipmentListChain lists;                  // open shipment lists, START ... END
  std::unique_ptr<UpsStagedUpdate> staged;  // SET ... COMMIT
  uint32_t reserved = 0;
  foundation::FormatDocument* document = nullptr;  // the current PRINT document
};

struct UpsServer {
  std::unique_ptr<foundation::ResourceAccess> resources;  // PKGQUOTE.RSC
  foundation::ShipperTable shippers;
  foundation::OriginTable origins;
  foundation::SwitchTable switches;
  foundation::ServiceInfo services;
  TransactionFile transactions;
  // Where the transactions and close-out files are, with its separator ("" for the current one).
  std::string transactions_directory;
  IpcConnection* hub = nullptr;  // the registration connection to the shipping server
};

// The process's one server state.
UpsServer& ups_server();

// Every request handler: the request and reply lists and the connection's context; returns 0 or
// a row of the shared error-message table.
using UpsRequestHandler = int16_t (*)(TokenList* request, TokenList* reply, UpsConnectionContext& context);

}  // namespace ups
