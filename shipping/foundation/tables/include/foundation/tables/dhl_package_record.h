// The DHL package record as the DHL rate server stores it in its transactions and close-out
// files: 520 bytes, little-endian, money in cents (the declared value in whole dollars), weights in
// thousandths of a pound (the dimensional weight in whole pounds), texts NUL-terminated.
//
// The first 40 bytes are the Transaction Manager's record header. The consignee is the standard
// address record, so its contact and phone fields lie at 218 and 393.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include <span>

#include "foundation/tables/address_record.h"
#include "foundation/tm/tm_layout.h"
#include "foundation/tm/tm_request_shipments.h"

static_assert(std::endian::native == std::endian::little, "the package record is little-endian");

namespace foundation {

inline constexpr int16_t kDhlPackagingLetter = 103;

#pragma pack(push, 1)
struct DhlPackageRecord {
  uint8_t tm_header[12];
  int32_t msn;
  int32_t bundle_id;
  uint16_t dontband;
  uint8_t reserved_22[2];
  uint32_t ship_date;  // DateLong
  int16_t shipper_id;
  uint8_t reserved_30[6];
  int16_t service;  // 1 USA domestic
  uint8_t reserved_38[2];
  int16_t packaging;     // 103 letter
  int16_t documents;     // non-zero: the package holds documents only
  uint8_t reserved_44[4];
  char destination[4];  // station code, 3 characters
  uint8_t reserved_52[29];
  char reference[41];
  char airbill[11];  // 10 characters
  uint8_t reserved_133[3];
  int32_t weight;
  uint8_t reserved_140[8];
  int16_t piece_listing;  // non-zero: one airbill per piece; such a package takes the DHL label
  uint16_t length;        // whole inches
  uint16_t width;
  uint16_t height;
  uint8_t reserved_156[4];
  int32_t dim_weight;
  uint8_t reserved_164[21];
  StandardAddressRecord consignee;
  int32_t package_charge;
  uint8_t reserved_424[8];
  int32_t net_charge;
  uint16_t saturday_delivery;
  uint8_t reserved_438[2];
  int32_t saturday_delivery_charge;
  uint16_t saturday_pickup;
  uint8_t reserved_446[2];
  int32_t saturday_pickup_charge;
  int32_t declared_value;
  int32_t insurance_charge;
  uint16_t proof_of_delivery;
  uint8_t reserved_462[2];
  int32_t signature_charge;
  uint8_t reserved_468[12];
  int32_t package_surcharge;  // the package charge's second part
  uint8_t reserved_484[20];
  uint16_t duty_paid;  // delivery duty paid
  uint8_t reserved_506[2];
  int32_t duty_paid_charge;
  int16_t package_n;  // package n of m in its shipment
  int16_t package_m;
  uint8_t reserved_516[4];
};
#pragma pack(pop)

static_assert(sizeof(DhlPackageRecord) == 520);
static_assert(offsetof(DhlPackageRecord, msn) == 12);
static_assert(offsetof(DhlPackageRecord, bundle_id) == 16);
static_assert(offsetof(DhlPackageRecord, ship_date) == 24);
static_assert(offsetof(DhlPackageRecord, shipper_id) == 28);
static_assert(offsetof(DhlPackageRecord, service) == 36);
static_assert(offsetof(DhlPackageRecord, packaging) == 40);
static_assert(offsetof(DhlPackageRecord, documents) == 42);
static_assert(offsetof(DhlPackageRecord, destination) == 48);
static_assert(offsetof(DhlPackageRecord, reference) == 81);
static_assert(offsetof(DhlPackageRecord, airbill) == 122);
static_assert(offsetof(DhlPackageRecord, weight) == 136);
static_assert(offsetof(DhlPackageRecord, piece_listing) == 148);
static_assert(offsetof(DhlPackageRecord, length) == 150);
static_assert(offsetof(DhlPackageRecord, width) == 152);
static_assert(offsetof(DhlPackageRecord, height) == 154);
static_assert(offsetof(DhlPackageRecord, dim_weight) == 160);
static_assert(offsetof(DhlPackageRecord, consignee) == 185);
static_assert(offsetof(DhlPackageRecord, consignee) + offsetof(StandardAddressRecord, company) == 189);
static_assert(offsetof(DhlPackageRecord, consignee) + offsetof(StandardAddressRecord, contact) == 218);
static_assert(offsetof(DhlPackageRecord, consignee) + offsetof(StandardAddressRecord, postal) == 355);
static_assert(offsetof(DhlPackageRecord, consignee) + offsetof(StandardAddressRecord, phone) == 393);
static_assert(offsetof(DhlPackageRecord, package_charge) == 420);
static_assert(offsetof(DhlPackageRecord, net_charge) == 432);
static_assert(offsetof(DhlPackageRecord, saturday_delivery) == 436);
static_assert(offsetof(DhlPackageRecord, saturday_delivery_charge) == 440);
static_assert(offsetof(DhlPackageRecord, saturday_pickup) == 444);
static_assert(offsetof(DhlPackageRecord, saturday_pickup_charge) == 448);
static_assert(offsetof(DhlPackageRecord, declared_value) == 452);
static_assert(offsetof(DhlPackageRecord, insurance_charge) == 456);
static_assert(offsetof(DhlPackageRecord, proof_of_delivery) == 460);
static_assert(offsetof(DhlPackageRecord, signature_charge) == 464);
static_assert(offsetof(DhlPackageRecord, package_surcharge) == 480);
static_assert(offsetof(DhlPackageRecord, duty_paid) == 504);
static_assert(offsetof(DhlPackageRecord, duty_paid_charge) == 508);
static_assert(offsetof(DhlPackageRecord, package_m) == 514);

inline constexpr size_t kDhlPackageCountOffset = offsetof(DhlPackageRecord, package_m);

// The item type table of the DHL rate server's Transaction Manager files: the package, its
// customs details and its commodity lines.
inline constexpr ItemTypeEntry kDhlItemTypes[] = {
    {kItemTypePackage, sizeof(DhlPackageRecord)},
    {kItemTypeExportDetail, sizeof(ItemHeader) + sizeof(ExportDetailData)},
    {kItemTypeCommodityLine, sizeof(ItemHeader) + sizeof(CommodityLineData)}};

inline std::span<const ItemTypeEntry> dhl_item_types() { return kDhlItemTypes; }

}  // namespace foundation
