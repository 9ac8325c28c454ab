// The records the manifests keep in the spare page files of their spool job while they walk the
// day, read back (sorted, for the hundredweight listings) when the sections are printed.
// Little-endian, texts NUL-padded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "foundation/base/record_sort.h"
#include "pkgroll/manifest_document.h"

namespace pkgroll {

#pragma pack(push, 1)
struct DeclaredValueRecord {  // standard and GroundSaver
  char invoice[24];
  int32_t dollars;
  int32_t units;
};
struct ConsigneeBillingRecord {
  char id[12];
  int32_t dollars;
};
struct ShipmentRecord {  // hundredweight
  char invoice[24];
  int32_t postal_number;
  union {
    char text[4];     // in the detail copy
    int32_t number;   // in the summary copy
  } zone;
  int32_t ground_packages;
  int32_t air_packages;
  int32_t actual_weight;
  int32_t billed_weight;
  int32_t oversize_packages;
  int32_t oversize_weight;
  int32_t charges;
  int32_t cod_packages;
  int32_t cod_amount;
  int32_t declared_units;
  int32_t declared_dollars;
  int32_t additional_handling;
};
struct CodRecord {  // hundredweight
  char invoice[21];
  char control_number[24];
  uint8_t spare[3];
  int32_t amount;
  int32_t charge;
};
struct CwtDeclaredValueRecord {
  char invoice[24];
  int32_t dollars;
  int32_t units;
  int32_t charge;
};
#pragma pack(pop)
static_assert(sizeof(DeclaredValueRecord) == 32);
static_assert(sizeof(ConsigneeBillingRecord) == 16);
static_assert(sizeof(ShipmentRecord) == 80);
static_assert(offsetof(ShipmentRecord, zone) == 28);
static_assert(offsetof(ShipmentRecord, additional_handling) == 76);
static_assert(sizeof(CodRecord) == 56);
static_assert(offsetof(CodRecord, amount) == 48);
static_assert(sizeof(CwtDeclaredValueRecord) == 36);

// Appends a record to page file index (opened for writing). false when it cannot be written.
bool scratch_write(ManifestDocument& document, int index, const void* record, size_t size);
// Closes page file index, sorting it ascending by the keys first when there are any. false when
// the sort fails.
bool scratch_close(ManifestDocument& document, int index, size_t record_size, const foundation::SortKey* keys = nullptr);
// The bytes of the closed page file; nothing when it cannot be read.
std::optional<std::vector<uint8_t>> scratch_read_bytes(ManifestDocument& document, int index);

// Its whole records in file order.
template <typename Record>
std::optional<std::vector<Record>> scratch_read(ManifestDocument& document, int index) {
  std::optional<std::vector<uint8_t>> bytes = scratch_read_bytes(document, index);
  if (!bytes) return std::nullopt;
  std::vector<Record> records(bytes->size() / sizeof(Record));
  if (!records.empty()) std::memcpy(records.data(), bytes->data(), records.size() * sizeof(Record));
  return records;
}

}  // namespace pkgroll
