// Opens a keyed file made of the fuzz input and reads it every way a caller can: no header or
// node content may crash the library or make it read or write outside the files.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "fuzz_input.h"
#include "scratch_directory.h"
#include "recfile/btree.h"
#include "recfile/isam.h"

namespace {

std::string g_base;

void put_file(const std::string& path, const uint8_t* bytes, size_t size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  while (size > 0) {
    ssize_t n = ::write(fd, bytes, size);
    if (n <= 0) break;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  ::close(fd);
}

void read_everything(recfile::IsamFile& file) {
  using namespace recfile;
  uint8_t* r = isam_alloc_record(&file, 0);
  if (!r) return;
  for (size_t key = 0; key < file.keys.size(); ++key) {
    if (isam_select_key(file, static_cast<int>(key)) < 0) continue;
    int steps = 0;
    for (int got = isam_read_first(file, r); got > 0 && steps < 64; got = isam_read_next(file, r), ++steps) {
      if (isam_last_status(file) == kStatusEnd) break;
    }
    for (int i = 0; i < 8 && isam_read_prev(file, r) > 0; ++i) {
    }
    for (int mode = 1; mode <= 7; ++mode) isam_read_key(file, r, mode);
    isam_read_key(file, r, 4 | kPositionOnly);
  }
  for (uint32_t n = 0; n < 6; ++n) isam_read_recno(file, n, r);
  isam_read_relative(file, r, -3);
  isam_free_record(r);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string dir = fuzz::scratch_directory("recfile-fuzz").string();
  g_base = dir + "/f";
  setenv("BT_PROCDIR", dir.c_str(), 1);
  setenv("BT_TRIES", "2", 1);
  setenv("BT_TICKS", "0", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace recfile;
  FuzzInput in;
  if (!split_fuzz_input(bytes, size, &in)) return 0;
  put_file(g_base + ".dt", in.data_file, in.data_size);
  put_file(g_base + ".nx", in.index_file, in.index_size);
  // A journal left by an earlier input belongs to other files.
  ::unlink((g_base + ".dt-j").c_str());
  ::unlink((g_base + ".nx-j").c_str());
  uint16_t access = (in.access & 1 ? kShared : kExclusive) | (in.access & 2 ? kReadOnly : kUpdate) |
                    (in.access & 4 ? kRecordLocks : 0);
  if (IsamPtr file = isam_open(g_base.c_str(), access)) {
    read_everything(*file);
    isam_close(std::move(file));
  }
  // The index on its own, through the tree walks.
  if (FilePtr index = flen_open((g_base + ".nx").c_str(), access & ~kRecordLocks)) {
    for (auto& tree : index->trees) {
      int steps = 0;
      for (int64_t v = btree_first(*tree, nullptr); v > 0 && steps < 64; v = btree_next(*tree, nullptr)) ++steps;
      btree_last(*tree, nullptr);
      btree_prev(*tree, nullptr);
    }
    flen_close(std::move(index));
  }
  return 0;
}
