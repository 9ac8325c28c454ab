// What the waybill prints of a whole shipment: gathered along the walk of its packages, from the
// first package (copied, with its shipper) and from every package's customs details and commodity
// lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/tables/fmt_contract.h"
#include "foundation/tables/shipper_record.h"
#include "foundation/tm/tm_item.h"
#include "ups/data/ups_package_record.h"

namespace pkgnote {

// A value all the packages should share: the first one given, and whether another differed.
// Zeros and blank texts are not given.
template <typename Value>
struct SharedValue {
  Value value{};
  bool given = false;
  bool differs = false;

  void take(const Value& next) {
    if (next == Value{}) return;
    if (!given) {
      value = next;
      given = true;
    } else if (next != value) {
      differs = true;
    }
  }
  // Printable: given and the same throughout.
  bool agreed() const { return given && !differs; }
};

inline constexpr size_t kKeptInstructions = 3;

struct WaybillSummary {
  TransactionItemPtr first;  // a copy of the shipment's first package, with its items
  UpsPackageRecord first_record{};
  foundation::UpsShipperRecord shipper{};
  int64_t weight = 0;          // thousandths of a pound
  int64_t billed_weight = 0;   // thousandths of a pound
  int64_t declared_value = 0;  // whole dollars
  int64_t customs_value = 0;   // cents
  bool every_package_documents = true;
  std::vector<std::string> instructions;  // distinct, the newest first
  SharedValue<std::string> description;
  SharedValue<int16_t> destination;
  SharedValue<int16_t> origin;  // the commodity lines' country of manufacture
  SharedValue<std::string> harmonized_code;
  SharedValue<std::string> license;
  SharedValue<std::string> eccn;
  SharedValue<int32_t> license_expiry;
};

// Walks the shipment of 304 BUNDLEID: 0 with the summary gathered; 3 without BUNDLEID, 35 for a
// shipment without packages, 180 for a domestic service or a shipper without international
// waybills, or the shipper lookup's status.
int16_t gather_waybill(TokenList* request, const foundation::FormatHostData* host, WaybillSummary& summary);

}  // namespace pkgnote
