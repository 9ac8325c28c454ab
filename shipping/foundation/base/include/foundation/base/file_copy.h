// Copying a file whole, or record by record through a filter. Names are Windows-style
// (native_path.h); the buffer is the caller's.
//
// Results: 0 copied, -1 the source did not open, -2 the target could not be created, -3 a read
// failed, -4 a write failed. A copy that fails after the target was created deletes the target.
#pragma once

#include <cstddef>

namespace foundation {

[[nodiscard]] int fio_copy(const char* source, const char* target, void* buffer, size_t buffer_size);

// Copies the whole records of record_size bytes for which filter answers non-zero; a short last
// record ends the copy and is not written.
using RecordFilter = int (*)(const void* record);
[[nodiscard]] int fio_copy_filtered(const char* source, const char* target, void* buffer, size_t record_size, RecordFilter filter);

}  // namespace foundation
