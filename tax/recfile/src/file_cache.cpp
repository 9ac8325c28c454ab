// Choosing a tree's node cache (its own table, or the one table shared by the process) and the
// order of the next tree.
#include <algorithm>
#include <new>

#include "functions.h"
#include "node_cache.h"
#include "process_state.h"
#include "recfile/error.h"
#include "recfile/file.h"

namespace recfile {

int flen_set_cache(TreeHandle* tree, int kind, int pages) {
  constexpr int f = fn::kSetCache;
  ProcessState& ps = process_state();
  if (!tree) {
    if (kind < 0 || kind > kCacheShared || pages < 0 || pages > UINT16_MAX) {
      return RECFILE_FAIL(SourceUnit::Flen, f, kBadArgument);
    }
    // Without a tree the call only changes the settings for later calls; kCacheDefault and a page
    // count of 0 leave their setting as it is.
    if (kind != kCacheDefault) ps.cache_kind = kind;
    if (pages != 0) ps.cache_pages = pages;
    return 0;
  }
  if (tree->file->is_data()) return RECFILE_FAIL(SourceUnit::Flen, f, kBadArgument);
  if (kind == kCacheDefault) kind = ps.cache_kind;
  if (pages == 0) pages = ps.cache_pages;
  if ((kind != kCacheOwn && kind != kCacheShared) || pages < 1 || pages > UINT16_MAX) {
    return RECFILE_FAIL(SourceUnit::Flen, f, kBadArgument);
  }
  try {
    if (kind == kCacheOwn) {
      // The tree's nodes must leave the shared table while its kind still says shared: forget_tree
      // skips that table for a tree of its own cache.
      if (tree->cache_kind == kCacheShared && ps.shared_cache) ps.shared_cache->drop_tree(tree);
      tree->own_cache = std::make_unique<NodeCache>(pages, tree->header().block_size);
      tree->cache = tree->own_cache.get();
    } else {
      size_t page_size = 0;
      // One page size has to fit every open tree, so the largest block wins: blocks of 512 and
      // 1024 give pages of 1024.
      for (TreeHandle* t : ps.open_trees) page_size = std::max<size_t>(page_size, t->header().block_size);
      // Built before anything is switched, so running out of memory here leaves the old table and
      // all pointers to it in use.
      auto rebuilt = std::make_unique<NodeCache>(pages, page_size);
      tree->own_cache.reset();
      tree->cache_kind = kCacheShared;
      ps.shared_cache = std::move(rebuilt);
      // The assignment above destroyed the old shared table, so each tree that shares it must be
      // pointed at the new one.
      for (TreeHandle* t : ps.open_trees) {
        if (t->cache_kind == kCacheShared) t->cache = ps.shared_cache.get();
      }
    }
  } catch (const std::bad_alloc&) {
    return RECFILE_FAIL(SourceUnit::Flen, f, kNoMemory);
  }
  tree->cache_kind = kind;
  ps.cache_kind = kind;
  ps.cache_pages = pages;
  return 0;
}

int btree_order(int order) {
  ProcessState& ps = process_state();
  if (order == 0) return ps.order;
  if (order < 1 || order > 12) return RECFILE_FAIL(SourceUnit::Btree, fn::kOrder, kBadArgument);
  ps.order = order;
  return order;
}

}  // namespace recfile
