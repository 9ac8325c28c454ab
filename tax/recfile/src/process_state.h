// What the library keeps per process: the open trees, the order setting, the cache defaults and
// the shared node cache. Each tax library links its own copy of this library, so each has its own.
#pragma once

#include <memory>
#include <vector>

#include "node_cache.h"
#include "recfile/file.h"

namespace recfile {

struct ProcessState {
  std::vector<TreeHandle*> open_trees;
  int order = 7;
  int cache_kind = kCacheOwn;
  int cache_pages = 5;
  std::unique_ptr<NodeCache> shared_cache;
};

ProcessState& process_state();

}  // namespace recfile
