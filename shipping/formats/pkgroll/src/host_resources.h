// The host's resource file as the chart table code reads it: the resources of the resource
// instance the module adopted at message 9, read only.
#pragma once

#include "foundation/tables/resource_access.h"

namespace pkgroll {

class HostResources : public foundation::ResourceAccess {
 public:
  bool exists(int16_t id) override;
  std::optional<std::vector<uint8_t>> read(int16_t id) override;
  bool write(int16_t, std::span<const uint8_t>) override { return false; }
  bool remove(int16_t) override { return false; }
  bool is_huge(int16_t id) override;
};

}  // namespace pkgroll
