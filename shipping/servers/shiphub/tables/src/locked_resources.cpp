#include "shiphub/tables/locked_resources.h"

namespace shiphub {

bool LockedResources::exists(int16_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  return file_->exists(id);
}

std::optional<std::vector<uint8_t>> LockedResources::read(int16_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  return file_->read(id);
}

bool LockedResources::write(int16_t id, std::span<const uint8_t> bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  return file_->write(id, bytes);
}

bool LockedResources::remove(int16_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  return file_->remove(id);
}

bool LockedResources::is_huge(int16_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  return file_->is_huge(id);
}

}  // namespace shiphub
