// The program's resource file as the table code uses it: numbered resources (16-bit signed ids)
// that are read whole, changed in memory and written back whole, each write saved to the file.
//
// The resource library (KMRRES, reached through the resource stubs) is one implementation; tests
// use others. A reader of a resource never trusts its size: the table code checks every length
// against the bytes it got.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace foundation {

class ResourceAccess {
 public:
  virtual ~ResourceAccess() = default;

  virtual bool exists(int16_t id) = 0;
  // The bytes of the resource; nothing when it is absent.
  virtual std::optional<std::vector<uint8_t>> read(int16_t id) = 0;
  // Stores the bytes as the resource, adding it when absent, and saves it; false on failure.
  [[nodiscard]] virtual bool write(int16_t id, std::span<const uint8_t> bytes) = 0;
  // Deletes the resource; false when it was absent or could not be deleted.
  [[nodiscard]] virtual bool remove(int16_t id) = 0;
  // True when the file keeps the resource in its huge form.
  virtual bool is_huge(int16_t id) = 0;
  // A number that changes with every write or removal made through this object, once it is
  // made, drawn from res_new_revision so that no other object of the process has it: a reader
  // may keep what it decoded from the file for as long as the revision stays the same. 0 when
  // changes are not tracked, and nothing read may be kept then.
  virtual uint64_t revision() const { return 0; }
};

// A revision no object of the process was given before, for implementations that track changes.
uint64_t res_new_revision();

// The first id at or above id that has no resource; nothing when every id up to 32767 has one.
std::optional<int16_t> res_next_free_id(ResourceAccess& resources, int16_t id);

}  // namespace foundation
