// Free resource ids.
#include "foundation/tables/resource_access.h"

namespace foundation {

std::optional<int16_t> res_next_free_id(ResourceAccess& resources, int16_t id) {
  for (int32_t candidate = id; candidate <= INT16_MAX; ++candidate) {
    if (!resources.exists(static_cast<int16_t>(candidate))) return static_cast<int16_t>(candidate);
  }
  return std::nullopt;
}

}  // namespace foundation
