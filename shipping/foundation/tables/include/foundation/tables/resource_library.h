// The table code's resource access over the resource library (KMRRES, through the resource stubs
// of the process's instance, which res_init starts).
//
// Each opened file is logged in the instance; for every operation it is put first and the other
// files opened here are hidden, so that a resource is looked for in this file only (files the
// instance logged elsewhere stay visible behind it). The files stay so until another is chosen,
// and the choice and the operation are made under one lock of the process. The library ends the
// process on any failure of its own, so the operations here do not fail otherwise.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/tables/resource_access.h"
#include "foundation/tables/resource_loading.h"

namespace foundation {

class LibraryResourceFile : public ResourceAccess {
 public:
  // Logs the file (a relative path is taken from the current directory); null when it is not a
  // file that can be read.
  static std::unique_ptr<LibraryResourceFile> open(const std::string& path);
  // Clears the file from the instance.
  ~LibraryResourceFile() override;
  LibraryResourceFile(const LibraryResourceFile&) = delete;
  LibraryResourceFile& operator=(const LibraryResourceFile&) = delete;

  bool exists(int16_t id) override;
  std::optional<std::vector<uint8_t>> read(int16_t id) override;
  [[nodiscard]] bool write(int16_t id, std::span<const uint8_t> bytes) override;
  [[nodiscard]] bool remove(int16_t id) override;
  bool is_huge(int16_t id) override;
  uint64_t revision() const override { return revision_.load(std::memory_order_acquire); }

  uint32_t file_id() const { return file_; }

 private:
  explicit LibraryResourceFile(uint32_t file);
  // Shows this file alone among the files opened here; the lock keeps it chosen until released.
  std::unique_lock<std::mutex> select();
  [[nodiscard]] bool store(int16_t id, std::span<const uint8_t> bytes);
  // A new revision, once a change is made (a failed one may have changed part of the file).
  void changed();

  uint32_t file_;
  std::atomic<uint64_t> revision_;
};

class LibraryResourceFiles : public ResourceFiles {
 public:
  std::unique_ptr<ResourceAccess> open(const std::string& path) override;
  // Creates an empty file and opens it.
  std::unique_ptr<ResourceAccess> create(const std::string& path) override;
};

}  // namespace foundation
