// Grouping DHL packages into shipments and rating them: the Transaction Manager's callbacks.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "expquote/rating/dhl_custom_rates.h"
#include "expquote/rating/dhl_package.h"
#include "expquote/rating/dhl_rates.h"
#include "foundation/tm/tm_request_bundles.h"

namespace dhl {

// The charges of one shipment, in cents.
struct ShipmentCharges {
  int32_t base = 0;      // after the discount
  int32_t discount = 0;
  int32_t saturday_delivery = 0;
  int32_t saturday_pickup = 0;
  int32_t declared_value = 0;
  int32_t aod = 0;
  int32_t remote = 0;
  int32_t dutiable = 0;
  int32_t special() const { return saturday_delivery + saturday_pickup + declared_value + aod + remote + dutiable; }
  int32_t total() const { return base + special(); }
};

// A charge's amount by its id.
using ChargeAmount = int32_t (*)(int16_t id, int16_t service, void* user);

// Where a shipment's rate comes from: the standard tables, or the shipper's own rates when it
// has them loaded (custom is not null).
struct ShipmentRates {
  const StandardRates* standard = nullptr;
  const CustomRates* custom = nullptr;
};

// Rates the shipment whose packages are given (the first carries the extra charges): 0 or 356
// when the rates have none for it.
[[nodiscard]] int16_t dhl_rate_shipment(const ShipmentRates& rates, const std::array<int32_t, 10>& discounts,
                                        uint16_t shipper_flags, std::vector<DhlPackage*>& packages, ChargeAmount charge,
                                        void* user, ShipmentCharges* charges);

// The package already on the list that the package would join as one shipment, or null: the
// packages of a shipment share its airbill number.
const TransactionItem* dhl_shipment_partner(const TrnBundleList& bundles, const DhlPackage& package);

// The callbacks for the server's lists and files.
TrnCarrierCallbacks dhl_carrier_callbacks();
[[nodiscard]] uint16_t dhl_bundle_package(TransactionItem& item, uint32_t position, TrnBundleList& bundles, void* user);
[[nodiscard]] uint16_t dhl_rate_bundles(TokenList* reply, int16_t verb, TransactionFile* file, TrnBundleList& bundles,
                                        void* user);

}  // namespace dhl
