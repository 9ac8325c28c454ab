// Binary searches over record arrays and record files.
#include "foundation/base/record_search.h"

#include <sys/stat.h>

#include "foundation/base/memory.h"
#include "platform/os.h"

namespace foundation {

const void* bsearch_records(const void* array, size_t count, size_t size, const void* key, RecordCompare compare) {
  const auto* records = static_cast<const char*>(array);
  size_t low = 0, high = count;
  while (low < high) {
    size_t middle = low + (high - low) / 2;
    const char* record = records + middle * size;
    int order = compare(key, record);
    if (order == 0) return record;
    if (order < 0)
      high = middle;
    else
      low = middle + 1;
  }
  return nullptr;
}

void* fio_bsearch_records(int handle, size_t size, const void* key, RecordCompare compare) {
  struct stat info;
  if (size == 0 || platform::os().fstat(handle, &info) != 0 || info.st_size <= 0) return nullptr;
  size_t low = 0, high = static_cast<size_t>(info.st_size) / size;
  void* record = mem_alloc(size);
  while (low < high) {
    size_t middle = low + (high - low) / 2;
    if (!platform::pread_all(handle, record, size, static_cast<off_t>(middle * size))) break;
    int order = compare(key, record);
    if (order == 0) return record;
    if (order < 0)
      high = middle;
    else
      low = middle + 1;
  }
  mem_free(record);
  return nullptr;
}

}  // namespace foundation
