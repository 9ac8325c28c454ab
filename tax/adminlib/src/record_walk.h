// Walking a record file of the nexus database along a key, and the exact read of a record by
// its unique key, the same way for every record kind.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "adminlib/nexus_records.h"
#include "record_file.h"

namespace adminlib::detail {

// Calls visit(record) for every record in the key's order until it gives false; false when a
// read failed (recorded). Unlike a walk through the read exports, a record with a blank company id
// does not send the walk back to the first record.
template <typename Record, typename Visit>
bool walk_records(int key, Visit visit) {
  taxdata::IoFileDesc& desc = RecordKind<Record>::file();
  if (!require_open(desc, taxdata::IoOp::reading, __LINE__)) return false;
  if (!select_key(desc, key, taxdata::IoOp::reading, __LINE__)) return false;
  bool ok = true;
  for (int found = move(desc, Move::first);; found = move(desc, Move::next)) {
    if (found < 0) {
      fail_library(desc, taxdata::IoOp::reading, __LINE__);
      ok = false;
      break;
    }
    if (found == 0 || recfile::isam_last_status(*desc.handle) == recfile::kStatusEnd) break;
    Record r;
    from_buffer(desc, r);
    if (!visit(r)) break;
  }
  return select_key(desc, 0, taxdata::IoOp::reading, __LINE__) && ok;
}

// The stored record with the unique key of record, read into it: 1 found, 0 none, -1 a failure.
template <typename Record>
int read_by_unique_key(Record& record) {
  std::uint8_t end = 0;
  bool found;
  if constexpr (std::is_same_v<Record, prodconv_data>)
    found = nio_read_along(record, false, kForward, end, 0);
  else
    found = nio_read(record, false, end);
  return found ? 1 : end == 1 ? 0 : -1;
}

// Deletes the record read last; true also when no record follows it.
template <typename Record>
bool delete_current(Record record) {
  std::uint8_t end = 0;
  return nio_delete(record, true, end) || end == 1;
}

template <typename Record>
bool rewrite_current(const Record& record) {
  std::uint8_t end = 0;
  return nio_update(record, true, end);
}

}  // namespace adminlib::detail
