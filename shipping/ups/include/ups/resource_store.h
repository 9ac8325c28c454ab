// Numbered resources as the carrier code reads and writes them: the program's resource file, or
// a zone-chart resource file of the zone folder. Each resource (16-bit signed id) is read whole
// and written back whole.
//
// The resource library is one implementation; tests use others. Nothing read through this seam
// is trusted: every reader checks lengths against the bytes it got.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ups {

class ResourceStore {
 public:
  virtual ~ResourceStore() = default;

  virtual bool exists(int16_t id) = 0;
  // The bytes of the resource; nothing when it is absent.
  virtual std::optional<std::vector<uint8_t>> read(int16_t id) = 0;
  // Stores the bytes as the resource, adding it when absent, and saves it; false on failure.
  virtual bool write(int16_t id, std::span<const uint8_t> bytes) = 0;
  // Deletes the resource; false when it was absent or could not be deleted.
  virtual bool remove(int16_t id) = 0;
};

// The first id at or above id that has no resource; nothing when every id up to 32767 has one.
std::optional<int16_t> next_free_resource_id(ResourceStore& resources, int16_t id);

// Resource files by path, as a zone folder holds them ("GND.RSC").
class ResourceFiles {
 public:
  virtual ~ResourceFiles() = default;

  // The file's resources, or null when it cannot be logged.
  virtual std::unique_ptr<ResourceStore> open(const std::string& path) = 0;
  // A new empty file in place of any old one, or null when it cannot be made.
  virtual std::unique_ptr<ResourceStore> create(const std::string& path) = 0;
};

}  // namespace ups
