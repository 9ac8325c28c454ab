// The shipper record as the shipper table stores it: the common part every carrier shares
// (ShipperHead, 266 bytes) and the UPS server's whole record (420 bytes), whose carrier fields
// follow the head. Texts are NUL-terminated in their fields; numbers little-endian.
//
// The head: the 16-bit id first; the in-use flag that LOCK sets and the configured flag; the
// shipper's country, name (company), contact, address, phone and its symbol (the identifying text
// sent as 52 SYMBOL); and at 264 the id of the resource the row owns (the UPS control record).
#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

#pragma pack(push, 1)
struct ShipperHead {
  int16_t id;
  int16_t in_use;
  int16_t configured;
  uint8_t spare_6[2];
  int16_t country;
  char company[31];  // the shipper's name
  char contact[31];
  char address1[31];
  char address2[31];
  char city[21];
  char state[21];
  char postal[32];
  char phone[31];
  char symbol[25];
  int16_t owned_resource;
};

struct UpsShipperRecord {
  ShipperHead head;         // owned_resource: the control record's resource
  uint8_t control_slot[4];  // where the loaded control record was kept in memory; 0 on disk
  int16_t old_discount_table;
  int16_t cwt_table;
  int16_t origin;
  char account[11];
  char cwt_account[11];
  uint32_t first_serial;
  uint32_t last_serial;
  int16_t auto_tracking;
  uint16_t options;  // bit 0 hundredweight rating, bit 1 worldwide waybills
  int16_t ground_saver;
  int16_t discounted_manifest;
  int16_t hazardous;  // 0 none, 1 ground, 2 ground and air
  char hazardous_phone[21];
  char employer_id[20];
  char authorization[16];
  uint8_t spare_373[2];
  int16_t dim_domestic;
  int16_t dim_international;
  int16_t chart_table;
  int32_t ground_saver_discount;
  uint16_t zone_structure;
  char pld_mailbox[25];
  int32_t pld_book1;
  int32_t pld_book2;
};

// The UPS control record, a resource of its own per shipper.
struct UpsControlRecord {
  uint32_t last_serial;
  uint32_t pld_pages;
  uint32_t pld_book;
  int16_t pld_page;
};
#pragma pack(pop)

static_assert(sizeof(ShipperHead) == 266);
static_assert(offsetof(ShipperHead, country) == 8);
static_assert(offsetof(ShipperHead, contact) == 41);
static_assert(offsetof(ShipperHead, city) == 134);
static_assert(offsetof(ShipperHead, postal) == 176);
static_assert(offsetof(ShipperHead, phone) == 208);
static_assert(offsetof(ShipperHead, symbol) == 239);
static_assert(offsetof(ShipperHead, owned_resource) == 264);
static_assert(sizeof(UpsShipperRecord) == 420);
static_assert(offsetof(UpsShipperRecord, origin) == 274);
static_assert(offsetof(UpsShipperRecord, account) == 276);
static_assert(offsetof(UpsShipperRecord, hazardous_phone) == 316);
static_assert(offsetof(UpsShipperRecord, dim_domestic) == 375);
static_assert(offsetof(UpsShipperRecord, zone_structure) == 385);
static_assert(offsetof(UpsShipperRecord, pld_book2) == 416);
static_assert(sizeof(UpsControlRecord) == 14);

inline constexpr size_t kUpsShipperOriginOffset = offsetof(UpsShipperRecord, origin);

}  // namespace foundation
