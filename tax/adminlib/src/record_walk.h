// Walking a record file of the nexus database along a key, and the exact read of a record by
// its unique key, the same way for every record kind.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "adminlib/nexus_records.h"

namespace adminlib::detail {

// Calls visit(record) for every record in the key's order until it gives false; false when a
// read failed (recorded).
template <typename Record, typename Visit>
bool walk_records(int key, Visit visit) {
  Record r;
  std::memset(&r, ' ', sizeof r);
  std::uint8_t end = 0;
  while (nio_read_along(r, true, kForward, end, key))
    if (!visit(r)) return true;
  return end == 1;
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
