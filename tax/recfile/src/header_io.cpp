// Reading and writing the header area of an open file.
#include <cstring>
#include <vector>

#include "change.h"
#include "functions.h"
#include "header_check.h"
#include "platform/os.h"
#include "recfile/error.h"
#include "recfile/file.h"

namespace recfile {

// A read-only file counts as success with nothing written, so callers need not test for it.
// Otherwise the whole header area is written, all trees included.
int write_header(OpenFile& file, uint16_t state) {
  if (file.read_only()) return 0;
  file.master().state = state;
  // The mark is advanced before the write, so that the new value goes to disk with the header.
  file.seen_change = advance_change(file.master());
  if (!file_write(file, file.headers.data(), file.header_area_size, 0)) {
    return RECFILE_FAIL(SourceUnit::Flen, fn::kWriteHeader, kShortWrite);
  }
  return 0;
}

// Reads into a separate copy and replaces the headers in use after every check has passed; on
// failure they stay as they were. file_size may be null.
int read_header(OpenFile& file, uint64_t* file_size) {
  std::vector<FileHeader> fresh(file.headers.size());
  if (!platform::pread_all(file.fd, fresh.data(), file.header_area_size, 0)) {
    return RECFILE_FAIL(SourceUnit::Flen, fn::kReadHeader, kShortRead);
  }
  // Another process may have written anything; the shape fixed at open must hold.
  const FileHeader& was = file.master();
  const FileHeader& now = fresh[0];
  struct stat st {};
  if (platform::os().fstat(file.fd, &st) != 0) return RECFILE_FAIL(SourceUnit::Flen, fn::kReadHeader, kShortRead);
  // Trees may be added by another process but not taken away: going from 2 to 3 passes, from 3 to
  // 2 fails.
  bool same_shape = now.kind == was.kind && now.max_trees == was.max_trees && now.header_size == was.header_size &&
                    now.user_header_size == was.user_header_size && now.tree_count >= was.tree_count;
  if (!same_shape || !master_header_sound(now, static_cast<uint64_t>(st.st_size)) ||
      (!file.is_data() && !tree_headers_sound(fresh.data()))) {
    return RECFILE_FAIL(SourceUnit::Flen, fn::kReadHeader, kBadFile);
  }
  if (file.is_data() && now.block_size != was.block_size) return RECFILE_FAIL(SourceUnit::Flen, fn::kReadHeader, kBadFile);
  // Trees already known must keep their shape. Their block size needs no test of its own, as
  // tree_headers_sound ties it to key length and order.
  for (uint32_t i = 0; !file.is_data() && i < was.tree_count; ++i) {
    if (fresh[i].key_length != file.headers[i].key_length || fresh[i].order != file.headers[i].order ||
        fresh[i].kind != file.headers[i].kind) {
      return RECFILE_FAIL(SourceUnit::Flen, fn::kReadHeader, kBadFile);
    }
  }
  std::memcpy(file.headers.data(), fresh.data(), file.header_area_size);
  if (file_size) *file_size = static_cast<uint64_t>(st.st_size);
  return 0;
}

}  // namespace recfile
