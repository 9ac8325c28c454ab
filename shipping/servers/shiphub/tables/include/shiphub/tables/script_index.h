// The script index (resource 3002): 119-byte rows of application (16 bytes), machine (33), script
// name (64), file number (16 bits) and flags (32 bits; bit 0: the file is sealed). At most 650.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/tables/resource_access.h"

namespace shiphub {

inline constexpr int16_t kScriptIndexResource = 3002;
inline constexpr size_t kScriptIndexRowSize = 119;
inline constexpr size_t kMaxScripts = 650;
inline constexpr uint32_t kScriptSealed = 0x1;

struct ScriptEntry {
  std::string application;
  std::string machine;
  std::string name;
  uint16_t file_number = 0;
  uint32_t flags = 0;
};

std::vector<uint8_t> script_index_to_bytes(std::span<const ScriptEntry> entries);
std::optional<std::vector<ScriptEntry>> script_index_from_bytes(std::span<const uint8_t> bytes);
// The entry with its texts cut to the widths of the row.
ScriptEntry fitted(ScriptEntry entry);

class ScriptIndex {
 public:
  [[nodiscard]] bool load(foundation::ResourceAccess& resources);

  std::vector<ScriptEntry> entries();
  // The entry of that application, machine and name (without regard to case).
  std::optional<ScriptEntry> find(const std::string& application, const std::string& machine,
                                  const std::string& name);
  // Adds the entry or replaces the one of its names, and saves: false when it cannot be saved
  // (the index is then as it was).
  [[nodiscard]] bool store(const ScriptEntry& entry);
  [[nodiscard]] bool remove(const ScriptEntry& entry);

 private:
  [[nodiscard]] bool save();
  std::vector<ScriptEntry>::iterator position(const ScriptEntry& entry);

  std::mutex mutex_;
  foundation::ResourceAccess* resources_ = nullptr;
  std::vector<ScriptEntry> entries_;
};

}  // namespace shiphub
