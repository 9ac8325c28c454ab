// A shipper's address as the name and address library formats it: the head's country, company,
// contact, address, city, state, postal code and phone in an expanded address record.
#pragma once

#include "foundation/tables/address_record.h"
#include "foundation/tables/shipper_record.h"

namespace foundation {

AddressRecord shp_address_record(const ShipperHead& head);

}  // namespace foundation
