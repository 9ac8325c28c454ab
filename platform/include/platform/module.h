// Loadable modules: finding and loading a shared library by the name the system's code uses,
// binding its exports by name or by ordinal, and reading the resources it carries.
//
// The first half is Module, one counted reference to a loaded library (load twice, free twice, as
// with the original's load and free calls). Names are taken as the original wrote them:
// "KMRTOKEN" and "KMRTOKEN.DLL" both mean the file KMRTOKEN.so; a name with any other suffix
// ("DENSEMRK.FMT", "libm.so.6") is the file name itself; a name holding a slash is a path. A bare
// name is looked for first in the program's own directory, matching the file name without regard
// to case, then through the normal library search. Ordinals and resources come from the
// module_ordinals and module_resources tables of module_tables.h.
//
// The second half reads resources from a table, so that a module can read its own without a
// handle: typed numbered byte blocks, string-table entries copied with the load-string size rules,
// and version information ("Key=Value" lines; FileVersion also gives the four version numbers).
//
// Failures leave a text for module_error(), kept per thread like the original's last error.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/module_tables.h"

namespace platform {

class Module {
 public:
  Module() = default;
  ~Module() { free(); }
  Module(Module&& other) noexcept { *this = std::move(other); }
  Module& operator=(Module&& other) noexcept;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // Loads the library by name (see above). False, with module_error() set, when it cannot be
  // found or loaded. A module already held is freed first.
  [[nodiscard]] bool load(std::string_view name);
  // Gives up this reference; the library unloads when its last reference goes.
  void free();

  bool loaded() const { return handle_ != nullptr; }
  explicit operator bool() const { return loaded(); }
  // The full path of the file that was loaded.
  const std::string& path() const { return path_; }

  // The address of an export, or null with module_error() set.
  void* symbol(const char* name) const;
  // The address of the export the module lists under this ordinal, or null with module_error()
  // set (no ordinal table, ordinal not listed, or its symbol missing).
  void* ordinal(uint32_t number) const;

  template <typename Function>
  Function* function(const char* name) const {
    return reinterpret_cast<Function*>(symbol(name));
  }
  template <typename Function>
  Function* function(uint32_t number) const {
    return reinterpret_cast<Function*>(ordinal(number));
  }

  // The module's resource table, or null when it exports none.
  const ModuleResource* resources() const { return resources_; }

 private:
  void* handle_ = nullptr;
  std::string path_;
  const ModuleOrdinal* ordinals_ = nullptr;
  const ModuleResource* resources_ = nullptr;
};

// The text of the last failure of a module call on this thread.
const std::string& module_error();

// The directory of the running program (where the system's own libraries are), without a
// trailing slash.
const std::string& program_directory();

// --- Resources ---

// The bytes of resource (type, id), or nothing when the table (which may be null) lacks it.
std::optional<std::span<const uint8_t>> find_resource(const ModuleResource* table, uint32_t type,
                                                      uint32_t id);

// Copies string-table entry id into buffer with the load-string rules: at most size - 1
// characters and a terminating NUL; returns the number of characters copied. A missing entry
// gives 0 and an empty buffer; a size of 0 or less copies nothing.
int load_string(const ModuleResource* table, uint32_t id, char* buffer, int size);

struct VersionInfo {
  // The "Key=Value" lines in the order the module lists them.
  std::vector<std::pair<std::string, std::string>> values;
  // The four numbers of FileVersion ("2.0.0.3" or "2, 0, 0, 3"), when it holds four.
  std::optional<std::array<uint16_t, 4>> file_version;

  // The value of a key (matched without regard to case), empty when absent.
  std::string value(std::string_view key) const;
};

// The module's version information, or nothing when it carries none.
std::optional<VersionInfo> read_version(const ModuleResource* table);

}  // namespace platform
