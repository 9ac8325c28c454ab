// Committing the batches of exclusive writers, and the groups of files committed together.
#include "batch.h"

#include <algorithm>

#include "block_cache.h"
#include "change.h"
#include "node_cache.h"
#include "recfile/format.h"

namespace recfile {
namespace {

// The group's files, the leader first; the file alone when it has none.
size_t members(OpenFile& file, OpenFile** out) {
  if (!file.group) {
    out[0] = &file;
    return 1;
  }
  size_t n = 0;
  for (OpenFile* f : *file.group) {
    // The callers' arrays have kMaxTreesLimit places, and this bound keeps the copy inside them.
    if (n < kMaxTreesLimit) out[n++] = f;
  }
  return n;
}

}  // namespace

int end_batched_operation(OpenFile& file) {
  if (!file.batched()) return 0;
  OpenFile* group[kMaxTreesLimit];
  size_t n = members(file, group);
  size_t staged = 0;
  for (size_t i = 0; i < n; ++i) {
    if (group[i]->lock_held) return 0;  // the operation of the group goes on
    if (group[i]->change) staged += group[i]->change->staged_bytes();
  }
  // The limit applies to the sum over the group: three files holding back 100 MB each pass 256 MB
  // together and are committed, though none does alone.
  return staged > kBatchBytes ? commit_batch(file) : 0;
}

int commit_batch(OpenFile& file) {
  OpenFile* group[kMaxTreesLimit];
  OpenFile* batched[kMaxTreesLimit];
  size_t n = members(file, group);
  size_t count = 0;
  int result = 0;
  for (size_t i = 0; i < n; ++i) {
    OpenFile& f = *group[i];
    if (!f.batched() || !f.change->active()) continue;
    batched[count++] = &f;
    // The header has to be written before commit_changes so that it belongs to the same commit as
    // the data it describes. header_moved also catches a header that changed only in memory.
    if ((f.change->wrote() || f.change->header_moved(f.headers.data(), f.header_area_size)) &&
        write_header(f, kStateClean) < 0) {
      result = -1;
    }
  }
  // One failed header stops the commit for the whole group, so its files cannot end up at
  // different states.
  if (result < 0 || count == 0) return result;
  return commit_changes(batched, count);
}

void form_group(OpenFile* const* files, size_t count) {
  auto group = std::make_shared<std::vector<OpenFile*>>(files, files + count);
  for (size_t i = 0; i < count; ++i) files[i]->group = group;
}

void leave_group(OpenFile& file) {
  if (!file.group) return;
  auto& v = *file.group;
  // The list holds plain pointers, so a file must be taken out before it is destroyed. The others
  // keep their order, and the next one leads if the leader goes.
  v.erase(std::remove(v.begin(), v.end(), &file), v.end());
  file.group.reset();
}

void drop_cached_nodes(OpenFile& file) {
  if (file.blocks) file.blocks->forget();
  for (auto& tree : file.trees) {
    if (tree && tree->cache) tree->cache->drop_tree(tree.get());
  }
}

}  // namespace recfile
