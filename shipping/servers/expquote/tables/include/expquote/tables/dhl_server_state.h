// What the DHL rate server keeps for the whole process and for each client connection, and the
// form of its request handlers.
//
// The process-wide state is filled by start-up before any client is served and emptied by
// shut-down after the last one; handlers change the tables only behind the request gate.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/tables/fmt_host.h"
#include "foundation/tables/resource_access.h"
#include "foundation/tables/service_info.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tables/switch_table.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_request_lists.h"

struct IpcConnection;
struct TokenList;

namespace dhl {

inline constexpr int16_t kDhlCarrier = 9;
inline constexpr int16_t kDhlProgram = 9;

// Resources of EXPQUOTE.RSC.
inline constexpr int16_t kShipperResource = 1;
inline constexpr int16_t kLayoutResource = 2;
inline constexpr int16_t kMasterChargesResource = 8;
inline constexpr int16_t kHolidayResource = 11;
inline constexpr int16_t kFirstShipperResource = 2000;
inline constexpr int16_t kLayoutVersion = 20;

inline constexpr int16_t kStatusInvalidCommand = 3;
inline constexpr int16_t kStatusUnsupported = 58;

struct DhlConnectionContext {
  ShipmentListChain lists;                         // open shipment lists, START ... END
  foundation::FormatDocument* document = nullptr;  // the current PRINT document
};

struct DhlServer {
  std::unique_ptr<foundation::ResourceAccess> resources;  // EXPQUOTE.RSC
  foundation::ShipperTable shippers;
  foundation::SwitchTable switches;
  foundation::ServiceInfo services;
  TransactionFile transactions;
  IpcConnection* hub = nullptr;  // the registration connection to the shipping server
};

DhlServer& dhl_server();

using DhlRequestHandler = int16_t (*)(TokenList* request, TokenList* reply, DhlConnectionContext& context);

}  // namespace dhl
