// Sorting a file of fixed-size records in place by a list of keys, through a work buffer of three
// blocks, so that a file larger than memory allows still sorts.
//
// While the unsorted middle of the file is larger than the buffer, the first and the last block
// of it stay in memory and every block between is sorted together with them: the first block
// keeps the smallest records, the last the largest. Both are written back and the middle shrinks
// by two blocks; the rest is sorted in memory. Records in the file's header, and bytes after its
// last whole record, stay where they are.
#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

enum SortKeyKind : uint16_t {
  kSortKeyNumber = 0,  // a little-endian unsigned number: compared from its last byte down
  kSortKeyBytes = 1,   // bytes compared from the first up
};

// A key of the list; a key of length 0 ends it.
struct SortKey {
  uint16_t length;
  uint16_t offset;
  uint16_t kind;
};

inline constexpr size_t kSortBufferBytes = 256 * 1024;
inline constexpr int16_t kSortFailed = 3;

// Sorts the records after header_records by the keys, ascending for order 1 and descending for any
// other. 0, or 3 when the file cannot be opened, read or written, or a key lies outside the record.
[[nodiscard]] int16_t fio_sort_records(const char* name, size_t record_size, int order, size_t header_records, const SortKey* keys);
// The same with a buffer of at most buffer_bytes (three blocks of buffer_bytes / (3 x record size)
// records, at least one each), tried from there down in steps of 8 KB while memory is short.
[[nodiscard]] int16_t fio_sort_records_within(const char* name, size_t record_size, int order, size_t header_records,
                                const SortKey* keys, size_t buffer_bytes);

}  // namespace foundation
