// Any bytes as a resource file: the index is refused or every record it lists reads back.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "resource_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int fd = memfd_create("resource", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) {
    close(fd);
    return 0;
  }
  std::vector<kmrres::IndexEntry> index;
  if (kmrres::build_index(fd, &index).code == nullptr) {
    for (const kmrres::IndexEntry& entry : index) {
      if (entry.offset + entry.head_size() + static_cast<uint64_t>(entry.stored_size()) > size) std::abort();
      std::vector<uint8_t> out(entry.stored_size() + 1);
      if (kmrres::read_record(fd, entry, out.data()) != 0) std::abort();
    }
  }
  close(fd);
  return 0;
}
