// The scratch page files of a manifest's spool job.
#include "pkgroll/scratch_records.h"

#include "foundation/base/file_io.h"
#include "foundation/server/print_spool.h"

namespace pkgroll {

bool scratch_write(ManifestDocument& document, int index, const void* record, size_t size) {
  size_t done = 0;
  const int handle = document.spool.handles[index];
  return handle >= 0 && foundation::fio_write(handle, record, size, &done) == 1 && done == size;
}

bool scratch_close(ManifestDocument& document, int index, size_t record_size, const foundation::SortKey* keys) {
  spool_close_page(document.spool, index);
  if (keys == nullptr) return true;
  return foundation::fio_sort_records(spool_file_name(document.spool, index).c_str(), record_size, 1, 0, keys) == 0;
}

std::optional<std::vector<uint8_t>> scratch_read_bytes(ManifestDocument& document, int index) {
  int handle = -1;
  if (foundation::fio_open(spool_file_name(document.spool, index).c_str(), 0, &handle) != 1) return std::nullopt;
  std::vector<uint8_t> bytes;
  int64_t size = 0;
  size_t done = 0;
  // The size is found at the end of the file: the read starts from its beginning again.
  bool read = foundation::fio_size(handle, &size) == 1 && size >= 0 && foundation::fio_rewind(handle) == 1;
  if (read) {
    bytes.resize(static_cast<size_t>(size));
    read = bytes.empty() || (foundation::fio_read(handle, bytes.data(), bytes.size(), &done) == 1 && done == bytes.size());
  }
  foundation::fio_close(handle);
  if (!read) return std::nullopt;
  return bytes;
}

}  // namespace pkgroll
