// What documents read through the host data: the request's package and shipment numbers, the
// packages themselves from the host's open transactions file, and the shipper of the request or
// of a package from the host's shipper table.
//
// A package read is the caller's (a TransactionItemPtr): whatever path a document takes out, its
// packages are released with it.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "foundation/tables/fmt_contract.h"
#include "foundation/tm/tm_item.h"

struct TokenList;

namespace fmtframe {

// 256 MSN (occurrence n) or 304 BUNDLEID as 32-bit numbers: 0, or 3 when absent.
int16_t frame_request_msn(TokenList* request, uint32_t occurrence, int32_t* msn);
int16_t frame_request_bundle(TokenList* request, int32_t* bundle_id);
// How many 256 MSN the request holds.
uint32_t frame_count_msns(TokenList* request);

// The package of the host's transactions file: 0; 35 when it is not there; 2 without host data or
// an open file.
int16_t frame_read_package(const foundation::FormatHostData* host, int32_t msn, TransactionItemPtr& package);
// The package of a document of one package, by the request's first 256 MSN: 3 without one, else
// as frame_read_package.
int16_t frame_read_requested_package(TokenList* request, const foundation::FormatHostData* host,
                                     TransactionItemPtr& package);

// The enabled shipper, from the request (request not null) or by its number: 0 with *record
// pointing into the host's table, or the lookup's status.
int16_t frame_find_shipper(const foundation::FormatHostData* host, TokenList* request, int16_t shipper_id,
                           const uint8_t** record);

// A package's shipper number (its record header).
int16_t frame_package_shipper(const TransactionItem& package);

// The record of a package as Record (zeros past a record stored shorter).
template <typename Record>
Record frame_package_record(const TransactionItem& package) {
  static_assert(std::is_trivially_copyable_v<Record>);
  Record record{};
  const size_t size = package.length() < sizeof record ? package.length() : sizeof record;
  std::memcpy(&record, package.bytes().data(), size);
  return record;
}

}  // namespace fmtframe
