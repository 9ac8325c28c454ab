// Reads through the adopted resource instance. The library ends the process when asked for a
// resource it does not have, so every read asks whether it exists first.
#include "host_resources.h"

#include "foundation/ipc/resource_stubs.h"

namespace pkgroll {

bool HostResources::exists(int16_t id) { return foundation::res_exists(id) != 0; }

std::optional<std::vector<uint8_t>> HostResources::read(int16_t id) {
  if (!exists(id)) return std::nullopt;
  const auto* data = static_cast<const uint8_t*>(foundation::res_get(id));
  if (data == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes(data, data + foundation::res_size_of(id));
  foundation::res_release(id);
  return bytes;
}

bool HostResources::is_huge(int16_t id) { return foundation::res_is_huge(id) != 0; }

}  // namespace pkgroll
