// The resource file shared by the tables of SHIPHUB, each of which changes it from the threads of
// its own requests: one lock around every call keeps the resource library to one caller.
#pragma once

#include <memory>
#include <mutex>

#include "foundation/tables/resource_access.h"

namespace shiphub {

class LockedResources : public foundation::ResourceAccess {
 public:
  explicit LockedResources(std::unique_ptr<foundation::ResourceAccess> file) : file_(std::move(file)) {}

  bool exists(int16_t id) override;
  std::optional<std::vector<uint8_t>> read(int16_t id) override;
  [[nodiscard]] bool write(int16_t id, std::span<const uint8_t> bytes) override;
  [[nodiscard]] bool remove(int16_t id) override;
  bool is_huge(int16_t id) override;

 private:
  std::mutex mutex_;
  std::unique_ptr<foundation::ResourceAccess> file_;
};

}  // namespace shiphub
