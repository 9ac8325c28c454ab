// Making a new data or index file.
#include <cerrno>
#include <vector>

#include "functions.h"
#include "platform/os.h"
#include "recfile/error.h"
#include "recfile/file.h"

namespace recfile {

int flen_create(const char* name, uint16_t size, uint16_t kind, uint16_t user_header_size, uint16_t max_trees) {
  constexpr int f = fn::kCreate;
  bool data = kind == kKindDataFile;
  // For a data file size is the unit size; for an index file it is the key length of the first
  // tree, which flen_add_tree checks later.
  if (data ? size < kMinUnitSize : (max_trees < 1 || max_trees > kMaxTreesLimit)) {
    return RECFILE_FAIL(SourceUnit::Flen, f, kBadArgument);
  }
  auto file = std::make_unique<OpenFile>();
  try {
    file->headers.assign(data ? 1 : max_trees, FileHeader{});
  } catch (const std::bad_alloc&) {
    return RECFILE_FAIL(SourceUnit::Flen, f, kHandlesNotAllocatedAtCreate);
  }
  // Customer data: owner and group only.
  file->fd = platform::os().open(name, O_RDWR | O_CREAT | O_EXCL, 0660);
  // O_EXCL refuses an existing file instead of opening it. From here on, an early return closes
  // the descriptor through the OpenFile destructor.
  if (file->fd < 0) return RECFILE_FAIL(SourceUnit::Flen, f, errno == EEXIST ? kFileExists : kCannotCreate);
  file->name = name;
  file->access = kUpdate | kExclusive | kWriteThrough;
  // A journal left by an earlier file of this name belongs to no change of this one.
  if (platform::os().unlink((file->name + "-j").c_str()) != 0 && errno != ENOENT) {
    return RECFILE_FAIL(SourceUnit::Flen, f, kCannotCreate);
  }

  FileHeader& m = file->master();
  m.magic = kMagic;
  if (data) {
    m.user_header_size = user_header_size;
    // Units start behind both headers: a user header of 100 bytes puts the end of file at
    // kHeaderSize + 100.
    m.end_of_file = kHeaderSize + user_header_size;
    m.header_size = kHeaderSize;
    m.block_size = size;
    m.kind = kKindDataFile;
    m.tree_count = 1;
    m.max_trees = 1;
    file->header_area_size = kHeaderSize;
    if (write_header(*file, kStateClean) < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kHeaderNotWrittenAtCreate);
    if (user_header_size != 0) {
      std::vector<uint8_t> zeros(user_header_size, 0);
      if (!platform::pwrite_all(file->fd, zeros.data(), zeros.size(), kHeaderSize)) {
        return RECFILE_FAIL(SourceUnit::Flen, f, kUserHeaderNotWritten);
      }
    }
    int fd = file->fd;
    // Cleared before the close so that the destructor does not close the same number again, which
    // another open may have been given by then.
    file->fd = -1;
    if (platform::os().close(fd) != 0) return RECFILE_FAIL(SourceUnit::Flen, f, kCannotClose);
    return 0;
  }
  m.max_trees = max_trees;
  // Room for every tree the file may ever hold is reserved now, since nodes begin right behind the
  // header area and flen_add_tree only fills slots.
  m.header_size = uint32_t{max_trees} * kHeaderSize;
  file->header_area_size = m.header_size;
  if (flen_add_tree(*file, size, kind) < 0) return RECFILE_FAIL(SourceUnit::Flen, f, kKeepCode);
  return flen_close(std::move(file)) < 0 ? RECFILE_FAIL(SourceUnit::Flen, f, kKeepCode) : 0;
}

}  // namespace recfile
