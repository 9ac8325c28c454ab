// The shipper's discount charts applied to a package's charges.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/tables/address_record.h"
#include "foundation/tables/resource_access.h"
#include "foundation/tables/shipper_record.h"
#include "ups/charts/name_address.h"

namespace ups {

// The postal code format (1 to 8) of a country; 0 when unknown.
using PostalFormatOf = int16_t (*)(int16_t country_id);

// The format as the name and address library gives it.
int16_t ups_library_postal_format(int16_t country_id);

struct DiscountInput {
  int16_t service = 0;
  std::string zone;
  const StandardAddressRecord* consignee = nullptr;
  int32_t weight = 0;  // thousandths of a pound
  int32_t base = 0;    // what is left of the base charge
  int32_t base_and_accessorial = 0;
};

// The discount in cents of the kind-3 entries of the shipper's chart table for the service, in
// table order: every matching row whose weight range holds the weight takes a fixed amount or a
// percentage of the remaining base (or base and accessorial charges), at most the remaining base,
// off both remainders.
int32_t rate_discount_amount(foundation::ResourceAccess& resources, const foundation::UpsShipperRecord& shipper,
                             const DiscountInput& input, NameAddress* name_address, PostalFormatOf postal_format);

}  // namespace ups
