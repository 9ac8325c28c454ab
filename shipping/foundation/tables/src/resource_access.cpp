// Free resource ids and new revisions.
#include "foundation/tables/resource_access.h"

#include <atomic>

namespace foundation {

// Hands out revision numbers that are unique within the process, starting at 1, and finds the
// first unused resource id at or above a given one.
uint64_t res_new_revision() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::optional<int16_t> res_next_free_id(ResourceAccess& resources, int16_t id) {
  // The counter is wider than the id so that it can step past INT16_MAX and end the loop.
  for (int32_t candidate = id; candidate <= INT16_MAX; ++candidate) {
    if (!resources.exists(static_cast<int16_t>(candidate))) return static_cast<int16_t>(candidate);
  }
  return std::nullopt;
}

}  // namespace foundation
