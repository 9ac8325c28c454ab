// One print request of the DHL thermal airwaybill: what the first walk over the bundle collects
// for the whole shipment, then one label per package and, for dutiable goods, the consignee copy.
#pragma once

#include <cstdint>

#include "foundation/tables/dhl_package_record.h"
#include "foundation/tables/dhl_shipper_record.h"
#include "foundation/tables/fmt_contract.h"
#include "foundation/tm/tm_item.h"

struct TokenList;

namespace exptherm {

inline constexpr int kLines = 6;
inline constexpr int kLineLength = 40;
inline constexpr int kDescriptionLines = 3;
inline constexpr int kDescriptionLength = 36;
inline constexpr int16_t kThermalAirbillStock = 9004;

enum ShipmentType : int16_t {
  kDomestic = 1,
  kDocuments = 2,
  kDutiable = 3,
};

struct AirwayPrintJob {
  const foundation::FormatHostData* host = nullptr;
  TokenList* reply = nullptr;
  uint16_t printer = 0;
  int16_t stock = 0;
  int16_t width = 0;  // hundredths of an inch
  int16_t length = 0;
  bool long_layout = false;    // a label of 7.5 inches or more
  bool stock_9004 = false;     // the airbill number twice more at the right
  bool dhl_mark = false;       // "=DHL=" at the foot
  int16_t labels = 0;          // printed so far
  foundation::DhlPackageRecord first{};
  foundation::DhlShipperRecord shipper{};
  char from[kLines][kLineLength + 1] = {};
  char to[kLines][kLineLength + 1] = {};
  int16_t type = kDutiable;
  int16_t pieces = 0;
  int64_t total_weight = 0;      // thousandths of a pound
  int64_t total_dim_weight = 0;  // whole pounds
  int64_t customs_value = 0;     // cents
  char description[kDescriptionLines][kDescriptionLength + 1] = {};
  char schedule_b[16] = {};
  char export_licence[8] = {};
  bool consignee_copy = false;
};

// The first walk's visit: totals of every package; from the first, the label size, the shipper,
// the address lines, the type, the description and the commodity texts.
uint16_t collect_package(TransactionItem& package, int16_t position, void* job);
// The second walk's visit, and the consignee copy: one label for the package.
uint16_t print_airway_label(TransactionItem& package, int16_t position, void* job);
int16_t print_label(AirwayPrintJob& job, const foundation::DhlPackageRecord& package);

// Message 4: 0 or the first failure.
int16_t print_airway_bundle(TokenList* request, TokenList* reply, const foundation::FormatHostData* host);

}  // namespace exptherm
