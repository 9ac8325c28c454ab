// One print request of the MaxiCode label: what the first walk over the bundle collects and the
// second walk prints from, one label per package.
#pragma once

#include <cstdint>

#include "foundation/tables/fmt_contract.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tm/tm_item.h"
#include "maxi_options.h"

struct TokenList;

namespace densemrk {

inline constexpr int16_t kStatusMissingRecipient = 118;  // "Missing recipient information"

inline constexpr int kBlockLines = 7;
inline constexpr int kLineLength = 35;

struct AddressBlock {
  int count = 0;
  char line[kBlockLines][kLineLength + 1] = {};
};

enum Variant : int16_t {
  kStandard = 1,
  kMaxiCodeOnly = 2,
};

struct MaxiPrintJob {
  const foundation::FormatHostData* host = nullptr;
  TokenList* reply = nullptr;
  uint16_t printer = 0;  // the request's, or MAP_PRINTER's
  int16_t stock = 0;
  int16_t variant = kStandard;
  int16_t width = 0;  // hundredths of an inch
  int16_t length = 0;
  AddressBlock ship_from;
  AddressBlock ship_to;
  int16_t labels = 0;  // printed so far
  int16_t packages = 0;
  int64_t total_weight = 0;  // thousandths of a pound
  char shipment_number[12] = {};
  MaxiOptions options;
  foundation::UpsShipperRecord shipper{};
};

// The first walk's visit for every package: counts and weighs it; for the first it finds the
// shipper and fills the address blocks and the shipment number.
uint16_t collect_package(TransactionItem& package, int16_t position, void* job);
// The second walk's visit: refuses or prints the package's label into the reply.
uint16_t print_package_label(TransactionItem& package, int16_t position, void* job);

// Message 4: every package's label into the reply as a 153 DATA item; 0 or the first failure.
int16_t print_bundle(int16_t variant, TokenList* request, TokenList* reply, const foundation::FormatHostData* host);

}  // namespace densemrk
