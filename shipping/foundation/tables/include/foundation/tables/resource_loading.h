// Opening the program's resource file at start-up: "%s.RSC" is the resource file and "%s.BI" an
// update to merge into it (both in the current directory).
//
// Both present: every resource of the update outside the id ranges the callback names replaces
// or joins the one in the resource file, and the update file is deleted once all are in. Only the
// update present: it becomes the resource file. Neither: an empty file when asked to create one.
// An update that cannot be merged whole is kept for the next start.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/tables/resource_access.h"

namespace foundation {

// How resource files are opened: the resource library in a program, others in tests.
class ResourceFiles {
 public:
  virtual ~ResourceFiles() = default;
  // The file at path (a native path), or null when it cannot be opened.
  virtual std::unique_ptr<ResourceAccess> open(const std::string& path) = 0;
  // A new empty file at path, opened; null on failure.
  virtual std::unique_ptr<ResourceAccess> create(const std::string& path) = 0;
};

using ResourceIdRange = std::pair<int16_t, int16_t>;  // first, last

// Kind 1 before a merge, with both files: fills the ranges the update must not touch. Kind 2 once
// the file is open (update null, ranges null).
using ResourceLoadCallback =
    std::function<void(int kind, std::vector<ResourceIdRange>* ranges, ResourceAccess* file, ResourceAccess* update)>;

// 1 with the open file in *file, or 0. What it does goes to the server log.
[[nodiscard]] int res_load_resource_file(const char* program, ResourceFiles& files, const ResourceLoadCallback& callback,
                           std::unique_ptr<ResourceAccess>* file, int create);

}  // namespace foundation
