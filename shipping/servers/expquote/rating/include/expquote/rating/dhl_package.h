// The DHL package as the rate server works on it: the stored record, the fields the server keeps
// for itself in the record's free places, and the request tokens that fill them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/tables/dhl_package_record.h"
#include "foundation/tm/tm_item.h"

struct TokenList;

namespace dhl {

inline constexpr size_t kListStateSize = 516;  // START's package defaults: the record up to 516

inline constexpr int16_t kServiceDomestic = 1;
inline constexpr int16_t kServiceInternational = 2;
inline constexpr int16_t kPackagingCustom = 1;
inline constexpr int16_t kPackagingPak = 100;
inline constexpr int16_t kPackagingLetter = foundation::kDhlPackagingLetter;
inline constexpr int16_t kCountryUsa = 998;

// The server's own fields, which lie where the record's layout leaves room.
#pragma pack(push, 1)
struct DhlPackageExtra {
  int16_t pay_type;    // 30
  uint16_t aod;        // 32
  uint16_t tpb;        // 34
  int16_t commitment;  // 38
  uint32_t arrive;     // 44, a DateLong
  char rcpid[21];      // 52
  char zone;           // 73, the rate zone digit
  char class_letter;   // 74: X letter, D domestic or documents, W other parcels
  uint8_t remote;      // 75: 1 remote area, 2 the Honolulu and Anchorage ranges
  uint8_t dutiable;    // 76
  char invoice[21];    // 164
  char apt[4];         // 140
  int32_t billable;    // 156, whole pounds
  int32_t base;        // 468, cents: the rate after the discount
  int32_t discount;    // 472
  int32_t special;     // 476: the extra charges
  int32_t aod_charge;  // 484
  int32_t remote_charge;
  int32_t dutiable_charge;
  int32_t total;
};
#pragma pack(pop)

struct DhlPackage {
  foundation::DhlPackageRecord record{};
  DhlPackageExtra extra{};
};

DhlPackage dhl_package_of(std::span<const uint8_t> bytes);
// Writes the package into the bytes, leaving the item header (the manager's) as it is.
void dhl_store_package(const DhlPackage& package, std::span<uint8_t> bytes);
DhlPackage dhl_package_of(const TransactionItem& item);
void dhl_store_package(const DhlPackage& package, TransactionItem& item);

// The package tokens of a START or ITEM request over the package.
void dhl_read_package_tokens(TokenList* request, DhlPackage& package);
// START's reader: the tokens over the list state.
void dhl_read_list_defaults(TokenList* request, std::span<uint8_t> state);

}  // namespace dhl
