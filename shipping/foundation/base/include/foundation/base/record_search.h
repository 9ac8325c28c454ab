// Binary search over sorted fixed-size records, in memory or in a file of records.
#pragma once

#include <cstddef>

namespace foundation {

// compare(key, record) < 0 searches below the record, > 0 above, 0 is a hit.
using RecordCompare = int (*)(const void* key, const void* record);

// The record found in the sorted array, or null.
const void* bsearch_records(const void* array, size_t count, size_t size, const void* key, RecordCompare compare);
// The same over a file of sorted records (count = file size / record size), reading one record
// per probe: a new copy of the record found (free it with mem_free), or null; a short read ends
// the search with null.
void* fio_bsearch_records(int handle, size_t size, const void* key, RecordCompare compare);

}  // namespace foundation
