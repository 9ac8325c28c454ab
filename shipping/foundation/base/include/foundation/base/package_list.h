// The package list of a day's file, "XMIT.TMP": one 24-byte record per package that puts the
// packages of a shipment next to each other once sorted (by destination station, grouping key,
// MSN and position). The manifest documents and the transmission read a shipment as a run of
// records with the same grouping key and fetch its packages back from the file.
//
// The grouping key is the package's airbill number; a package that prints a USA domestic label
// (each piece with an airbill number of its own) is grouped by its bundle id as "B%09ld", or, with
// no bundle id, as "P%09ld" with a running count of such packages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/base/record_sort.h"

namespace foundation {

inline constexpr const char* kPackageListName = "XMIT.TMP";

#pragma pack(push, 1)
struct PackageListRecord {
  char station[4];    // destination station code, NUL-filled
  char key[11];       // grouping key, NUL-filled
  uint8_t msn[4];     // little-endian
  uint8_t position[4];  // the record's position in the day's file, little-endian
  uint8_t zero;
};
#pragma pack(pop)
static_assert(sizeof(PackageListRecord) == 24);
static_assert(offsetof(PackageListRecord, msn) == 15);
static_assert(offsetof(PackageListRecord, position) == 19);

// Station, grouping key, MSN, position; ended by a key of length 0.
extern const SortKey kPackageListKeys[5];

// What the list takes of one package.
struct PackageListEntry {
  const char* station;
  const char* airbill;
  int32_t bundle_id;
  int32_t msn;
  uint32_t position;
  bool domestic_label;
};

int32_t package_list_msn(const PackageListRecord& record);
uint32_t package_list_position(const PackageListRecord& record);

// Writes the list record by record, then sorts it. A writer that is not finished removes its file.
class PackageListWriter {
 public:
  PackageListWriter() = default;
  ~PackageListWriter();
  PackageListWriter(const PackageListWriter&) = delete;
  PackageListWriter& operator=(const PackageListWriter&) = delete;

  // 0, or 45 "Failed to open file" when the file cannot be created.
  [[nodiscard]] int16_t create(const char* name);
  // 0, or 50 "File write failure".
  [[nodiscard]] int16_t add(const PackageListEntry& entry);
  // Closes and sorts the file: 0; 180 "Nothing to print" for a list without records; 50 when the
  // file cannot be closed or sorted. The file stays only on 0.
  [[nodiscard]] int16_t finish();
  // Closes and removes the file (after a failure of the caller's).
  void discard();

 private:
  char name_[512] = {};
  int handle_ = -1;
  long records_ = 0;
  long unbundled_labels_ = 0;
};

}  // namespace foundation
