// The UPS package record as stored in a transactions file and a close-out file: 620 bytes,
// little-endian, money in cents, weights in thousandths of a pound, texts NUL-terminated.
// The first 40 bytes are read by the Transaction Manager as its record header (MSN, bundle id,
// DONTBAND, SHIPDATE, SHIPPER, SERVICE), so those fields must stay where they are.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "foundation/tables/address_record.h"

static_assert(std::endian::native == std::endian::little, "the package record is little-endian");

#pragma pack(push, 1)
struct UpsPackageRecord {
  uint8_t tm_header[12];  // item type, length, total length and the manager's own 4 bytes
  int32_t msn;
  int32_t bundle_id;  // 0 = none
  uint16_t dontband;
  uint8_t reserved_22[2];
  uint32_t ship_date;  // DateLong
  int16_t shipper_id;
  uint8_t reserved_30[2];
  int32_t list_id;
  int16_t service;
  uint8_t reserved_38[2];
  int16_t pkg_type;  // 1 customer packaging, 100 PAK, 101 box, 102 tube, 103 letter
  char zone[4];
  int16_t commitment;
  int32_t weight;           // actual, thousandths of a pound
  int32_t billable_weight;  // thousandths of a pound
  char invoice[21];
  uint8_t reserved_77[1];
  uint16_t cwt_member;
  uint16_t min_average;
  uint16_t groundsaver;
  uint16_t length;  // whole inches
  uint16_t width;
  uint16_t height;
  uint16_t oversize;
  char rcpid[21];
  StandardAddressRecord consignee;  // byte 113 bit 0 residential, country id at 115
  int32_t base_charge;
  int32_t accessorial_charges;
  int32_t discount;
  int32_t total;
  int32_t cod_amount;
  int16_t cod_type;
  uint16_t cod_alt;
  char cod_num[25];
  char cod_inst[21];
  uint16_t cod_charge;
  int32_t declared_value;  // whole dollars
  uint16_t declared_units;
  uint16_t declared_charge;
  uint16_t aod;
  uint16_t aod_sig;
  uint8_t reserved_432[2];
  uint16_t aod_alt;
  char aod_num[12];  // 11 characters; the NUL takes the byte after them
  uint16_t aod_charge;
  uint16_t calltag;
  uint8_t reserved_452[2];
  uint16_t calltag_charge;
  uint16_t satdel;
  uint16_t satdel_charge;
  uint16_t haz;
  uint16_t haz_charge;
  uint8_t reserved_464[4];
  char tracknbr[19];  // 18 characters, the last one the check digit
  uint8_t reserved_487[3];
  int16_t paytype;  // 1 default, 2 freight collect, 6
  char ref[41];
  char cbid[11 + 2];  // 11 characters, the NUL after them
  uint16_t satpu;
  uint16_t satpu_charge;
  uint16_t addhand;
  uint16_t addhand_charge;
  uint16_t dim_weight;
  int16_t routing_class;  // the same-state answer of the routing check
  uint16_t document;
  int16_t package_n;  // package n of m in its bundle
  int16_t package_m;
  char rcpacct[11];
  uint8_t reserved_575[1];
  uint32_t arrive;  // DateLong
  uint16_t tpb;
  uint8_t reserved_582[2];
  int32_t stored_base;  // the shares that documents print
  int32_t stored_accessorial;
  int32_t stored_discount;
  int32_t stored_total;
  uint16_t dest_charge;
  uint16_t consignee_billing;
  char calltag_num[12 + 1];  // 12 characters, the NUL after them
  uint8_t reserved_617[3];
};
#pragma pack(pop)

static_assert(sizeof(UpsPackageRecord) == 620);
static_assert(offsetof(UpsPackageRecord, msn) == 12);
static_assert(offsetof(UpsPackageRecord, bundle_id) == 16);
static_assert(offsetof(UpsPackageRecord, dontband) == 20);
static_assert(offsetof(UpsPackageRecord, ship_date) == 24);
static_assert(offsetof(UpsPackageRecord, shipper_id) == 28);
static_assert(offsetof(UpsPackageRecord, list_id) == 32);
static_assert(offsetof(UpsPackageRecord, service) == 36);
static_assert(offsetof(UpsPackageRecord, pkg_type) == 40);
static_assert(offsetof(UpsPackageRecord, zone) == 42);
static_assert(offsetof(UpsPackageRecord, commitment) == 46);
static_assert(offsetof(UpsPackageRecord, weight) == 48);
static_assert(offsetof(UpsPackageRecord, billable_weight) == 52);
static_assert(offsetof(UpsPackageRecord, invoice) == 56);
static_assert(offsetof(UpsPackageRecord, cwt_member) == 78);
static_assert(offsetof(UpsPackageRecord, min_average) == 80);
static_assert(offsetof(UpsPackageRecord, groundsaver) == 82);
static_assert(offsetof(UpsPackageRecord, length) == 84);
static_assert(offsetof(UpsPackageRecord, width) == 86);
static_assert(offsetof(UpsPackageRecord, height) == 88);
static_assert(offsetof(UpsPackageRecord, oversize) == 90);
static_assert(offsetof(UpsPackageRecord, rcpid) == 92);
static_assert(offsetof(UpsPackageRecord, consignee) == 113);
static_assert(offsetof(UpsPackageRecord, consignee) + offsetof(StandardAddressRecord, country_id) == 115);
static_assert(offsetof(UpsPackageRecord, base_charge) == 348);
static_assert(offsetof(UpsPackageRecord, accessorial_charges) == 352);
static_assert(offsetof(UpsPackageRecord, discount) == 356);
static_assert(offsetof(UpsPackageRecord, total) == 360);
static_assert(offsetof(UpsPackageRecord, cod_amount) == 364);
static_assert(offsetof(UpsPackageRecord, cod_type) == 368);
static_assert(offsetof(UpsPackageRecord, cod_alt) == 370);
static_assert(offsetof(UpsPackageRecord, cod_num) == 372);
static_assert(offsetof(UpsPackageRecord, cod_inst) == 397);
static_assert(offsetof(UpsPackageRecord, cod_charge) == 418);
static_assert(offsetof(UpsPackageRecord, declared_value) == 420);
static_assert(offsetof(UpsPackageRecord, declared_units) == 424);
static_assert(offsetof(UpsPackageRecord, declared_charge) == 426);
static_assert(offsetof(UpsPackageRecord, aod) == 428);
static_assert(offsetof(UpsPackageRecord, aod_sig) == 430);
static_assert(offsetof(UpsPackageRecord, aod_alt) == 434);
static_assert(offsetof(UpsPackageRecord, aod_num) == 436);
static_assert(offsetof(UpsPackageRecord, aod_charge) == 448);
static_assert(offsetof(UpsPackageRecord, calltag) == 450);
static_assert(offsetof(UpsPackageRecord, calltag_charge) == 454);
static_assert(offsetof(UpsPackageRecord, satdel) == 456);
static_assert(offsetof(UpsPackageRecord, satdel_charge) == 458);
static_assert(offsetof(UpsPackageRecord, haz) == 460);
static_assert(offsetof(UpsPackageRecord, haz_charge) == 462);
static_assert(offsetof(UpsPackageRecord, tracknbr) == 468);
static_assert(offsetof(UpsPackageRecord, tracknbr) + 17 == 485);
static_assert(offsetof(UpsPackageRecord, paytype) == 490);
static_assert(offsetof(UpsPackageRecord, ref) == 492);
static_assert(offsetof(UpsPackageRecord, cbid) == 533);
static_assert(offsetof(UpsPackageRecord, satpu) == 546);
static_assert(offsetof(UpsPackageRecord, satpu_charge) == 548);
static_assert(offsetof(UpsPackageRecord, addhand) == 550);
static_assert(offsetof(UpsPackageRecord, addhand_charge) == 552);
static_assert(offsetof(UpsPackageRecord, dim_weight) == 554);
static_assert(offsetof(UpsPackageRecord, routing_class) == 556);
static_assert(offsetof(UpsPackageRecord, document) == 558);
static_assert(offsetof(UpsPackageRecord, package_n) == 560);
static_assert(offsetof(UpsPackageRecord, package_m) == 562);
static_assert(offsetof(UpsPackageRecord, rcpacct) == 564);
static_assert(offsetof(UpsPackageRecord, arrive) == 576);
static_assert(offsetof(UpsPackageRecord, tpb) == 580);
static_assert(offsetof(UpsPackageRecord, stored_base) == 584);
static_assert(offsetof(UpsPackageRecord, stored_accessorial) == 588);
static_assert(offsetof(UpsPackageRecord, stored_discount) == 592);
static_assert(offsetof(UpsPackageRecord, stored_total) == 596);
static_assert(offsetof(UpsPackageRecord, dest_charge) == 600);
static_assert(offsetof(UpsPackageRecord, consignee_billing) == 602);
static_assert(offsetof(UpsPackageRecord, calltag_num) == 604);

inline constexpr int16_t kUpsPkgCustomer = 1;
inline constexpr int16_t kUpsPkgPak = 100;
inline constexpr int16_t kUpsPkgBox = 101;
inline constexpr int16_t kUpsPkgTube = 102;
inline constexpr int16_t kUpsPkgLetter = 103;

inline bool ups_package_residential(const UpsPackageRecord& package) {
  return (package.consignee.flags & 0x01) != 0;
}
