// Resource stores held in memory, with a switch that makes writes fail.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/resource_loading.h"

namespace ups_test {

// An id to bytes map behind the resource interface. Tests reach into it directly to plant images
// or inspect what was stored.
class MemoryResources : public foundation::ResourceAccess {
 public:
  bool exists(int16_t id) override { return items.count(id) != 0; }
  // Hands out a copy, so later writes do not change bytes already read. An unknown id gives
  // nullopt, while a stored empty item gives an empty vector.
  std::optional<std::vector<uint8_t>> read(int16_t id) override {
    auto it = items.find(id);
    if (it == items.end()) return std::nullopt;
    return it->second;
  }
  bool write(int16_t id, std::span<const uint8_t> bytes) override {
    // Checked before items[id], which would create an entry; a failed write leaves the old bytes,
    // or no entry, behind.
    if (fail_writes) return false;
    items[id].assign(bytes.begin(), bytes.end());
    return true;
  }
  bool remove(int16_t id) override { return items.erase(id) != 0; }
  bool is_huge(int16_t) override { return false; }

  std::map<int16_t, std::vector<uint8_t>> items;
  // Affects write only; read and remove go on working.
  bool fail_writes = false;
};

// Resource files by path; a store shared between the handles of one path.
class MemoryResourceFiles : public foundation::ResourceFiles {
 public:
  // Null for a path that was never created. Otherwise each call gives a new handle on the same
  // store.
  std::unique_ptr<foundation::ResourceAccess> open(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) return nullptr;
    return std::make_unique<View>(it->second);
  }
  // Puts a fresh store under the path, replacing one already there; handles opened earlier keep
  // the old store.
  std::unique_ptr<foundation::ResourceAccess> create(const std::string& path) override {
    files[path] = std::make_shared<MemoryResources>();
    return std::make_unique<View>(files[path]);
  }

  std::map<std::string, std::shared_ptr<MemoryResources>> files;

 private:
  // Forwards to a shared store, so what is written through a handle remains after the handle is
  // destroyed.
  class View : public foundation::ResourceAccess {
   public:
    explicit View(std::shared_ptr<MemoryResources> store) : store_(std::move(store)) {}
    bool exists(int16_t id) override { return store_->exists(id); }
    std::optional<std::vector<uint8_t>> read(int16_t id) override { return store_->read(id); }
    bool write(int16_t id, std::span<const uint8_t> bytes) override { return store_->write(id, bytes); }
    bool remove(int16_t id) override { return store_->remove(id); }
    bool is_huge(int16_t id) override { return store_->is_huge(id); }

   private:
    std::shared_ptr<MemoryResources> store_;
  };
};

}  // namespace ups_test
