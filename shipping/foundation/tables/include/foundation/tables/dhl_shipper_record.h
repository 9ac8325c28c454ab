// The DHL rate server's shipper record: the common head, then the DHL fields from 272 in their
// order (account, system number, telex/fax, airport, tax id, discounts, the ids of the shipper's
// tables, the airbill range and the flags). Texts NUL-terminated, numbers little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/tables/shipper_record.h"

namespace foundation {

#pragma pack(push, 1)
struct DhlShipperRecord {
  ShipperHead head;  // owned_resource: the control record's resource
  uint8_t reserved_266[6];
  char account[10];       // 9 digits
  char system_number[5];  // 4 characters
  char fax[21];
  char airport[4];  // the origin station's IATA code
  char tax_id[10];
  int32_t discounts[10];  // thousandths, by the rate zone digit
  int16_t charge_table;
  int16_t custom_rates;
  int16_t zone_table;
  char first_airbill[11];
  char last_airbill[11];
  uint16_t flags;
};
#pragma pack(pop)

static_assert(offsetof(DhlShipperRecord, account) == 272);
static_assert(offsetof(DhlShipperRecord, system_number) == 282);
static_assert(offsetof(DhlShipperRecord, fax) == 287);
static_assert(offsetof(DhlShipperRecord, airport) == 308);
static_assert(offsetof(DhlShipperRecord, tax_id) == 312);
static_assert(offsetof(DhlShipperRecord, discounts) == 322);
static_assert(offsetof(DhlShipperRecord, first_airbill) == 368);
static_assert(sizeof(DhlShipperRecord) == 392);

inline constexpr uint16_t kDhlAutoAirbill = 0x0001;
inline constexpr uint16_t kDhlDomesticLabel = 0x0002;
inline constexpr uint16_t kDhlCustomRates = 0x0008;
inline constexpr uint16_t kDhlDimensionalRating = 0x0010;
inline constexpr uint16_t kDhlTestTransmission = 0x0020;

}  // namespace foundation
