// Size rules of data and index file headers.
#include "header_check.h"

namespace recfile {

bool tree_shape_sound(uint16_t key_length, uint16_t kind, uint16_t order) {
  if (key_length < 1 || key_length > kMaxKeyLength || order < 1 || order > 12) return false;
  uint16_t type = kind & kKindTypeMask;
  if (type != 1 && type != 3 && type != 4 && type != 5) return false;
  if ((kind & ~(kKindTypeMask | kKindLeadingTie)) != 0) return false;
  return true;
}

static bool tree_header_sound(const FileHeader& t) {
  if (!tree_shape_sound(t.key_length, t.kind, t.order)) return false;
  if (t.block_size != node_size(t.key_length, t.order)) return false;
  if (t.direction != 1 && t.direction != -1) return false;
  bool leading = (t.kind & kKindLeadingTie) != 0;
  if (leading && !t.has_tie_breaker) return false;
  int compared = t.key_length - (t.has_tie_breaker ? 4 : 0);
  int type = t.kind & kKindTypeMask;
  if (compared < (type == 3 ? 2 : type == 4 ? 4 : 1)) return false;
  return true;
}

bool master_header_sound(const FileHeader& m, uint64_t file_size) {
  if (m.kind == kKindDataFile) {
    if (m.header_size != kHeaderSize || m.max_trees != 1 || m.tree_count != 1) return false;
    if (m.block_size < kMinUnitSize || m.lock_count > kRecordLockSlots) return false;
    uint64_t start = uint64_t{kHeaderSize} + m.user_header_size;
    if (m.end_of_file < start || (m.end_of_file - start) % m.block_size != 0) return false;
  } else {
    if (m.max_trees < 1 || m.max_trees > kMaxTreesLimit) return false;
    if (m.header_size != uint32_t{m.max_trees} * kHeaderSize) return false;
    if (m.tree_count > m.max_trees || m.user_header_size != 0) return false;
    if (m.end_of_file < m.header_size) return false;
  }
  // A file closed cleanly holds everything its header counts. One left in the middle of a change
  // may be shorter; it is only ever opened read-only, and reads past the end fail.
  if (m.state == kStateClean && m.end_of_file > file_size) return false;
  return true;
}

bool tree_headers_sound(const FileHeader* headers) {
  const FileHeader& m = headers[0];
  for (uint32_t i = 0; i < m.tree_count; ++i) {
    if (!tree_header_sound(headers[i])) return false;
  }
  return true;
}

}  // namespace recfile
