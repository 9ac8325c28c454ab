// The start-up load of the resource file and the merge of its update.
#include "foundation/tables/resource_loading.h"

#include <sys/stat.h>

#include <cstdio>

#include "foundation/base/native_path.h"
#include "foundation/server/server_log.h"
#include "platform/os.h"

namespace foundation {
namespace {

// Opens a program's resource file at start-up, first taking in an update if one lies beside it.
// With both the .RSC and the .BI file present, the update is merged in and then unlinked; an
// update alone is renamed into place; with neither, an empty file is made if the caller asked for
// it. The callback runs with 1 before a merge, to name the ids to protect, and with 2 once the
// file is ready. The result is 1 with the file handed over, or 0 with the caller's pointer
// unchanged.
bool exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Both ends belong to the range: 100 to 110 protects 100 and 110 too.
bool protected_id(const std::vector<ResourceIdRange>& ranges, int16_t id) {
  for (const ResourceIdRange& range : ranges) {
    if (id >= range.first && id <= range.second) return true;
  }
  return false;
}

// Copies every resource of the update outside the ranges into the file; false at the first that
// cannot be copied.
bool merge(ResourceAccess& file, ResourceAccess& update, const std::vector<ResourceIdRange>& ranges) {
  // A 16-bit counter could never exceed INT16_MAX, so the loop counts in 32 bits.
  for (int32_t id = INT16_MIN; id <= INT16_MAX; ++id) {
    auto resource = static_cast<int16_t>(id);
    // A protected id is skipped even when the file has no such resource, so it is not added
    // either.
    if (!update.exists(resource) || protected_id(ranges, resource)) continue;
    auto bytes = update.read(resource);
    if (!bytes) return false;
    char line[64];
    std::snprintf(line, sizeof line, "  %s %sResource ID #%hd...", file.exists(resource) ? "Updating" : "Adding",
                  update.is_huge(resource) ? "Huge " : "", resource);
    srv_log(line, kLogPlain);
    if (!file.write(resource, *bytes)) return false;
  }
  return true;
}

}  // namespace

int res_load_resource_file(const char* program, ResourceFiles& files, const ResourceLoadCallback& callback,
                           std::unique_ptr<ResourceAccess>* file, int create) {
  const std::string name = program != nullptr ? program : "";
  const std::string resource_path = native_path((name + ".RSC").c_str());
  const std::string update_path = native_path((name + ".BI").c_str());
  srv_log("", kLogPlain);
  srv_log("Loading Resources...", kLogPlain);

  std::unique_ptr<ResourceAccess> opened;
  bool have_file = exists(resource_path), have_update = exists(update_path);
  if (have_file && have_update) {
    opened = files.open(resource_path);
    std::unique_ptr<ResourceAccess> update = files.open(update_path);
    if (!opened || !update) return 0;
    std::vector<ResourceIdRange> ranges;
    if (callback) callback(1, &ranges, opened.get(), update.get());
    // Resources merged before a failure stay written, but the update file remains, so the next
    // start goes through it again.
    if (!merge(*opened, *update, ranges)) return 0;
    // The update is closed before its path is unlinked, and that happens only after a complete
    // merge.
    update.reset();
    platform::os().unlink(update_path.c_str());
  } else if (have_update) {
    srv_log("  Using new Resource File...", kLogPlain);
    if (!platform::rename_durably(update_path.c_str(), resource_path.c_str())) return 0;
    opened = files.open(resource_path);
  } else if (have_file) {
    opened = files.open(resource_path);
  } else if (create != 0) {
    srv_log("  Creating empty Resource File...", kLogPlain);
    opened = files.create(resource_path);
  }
  if (!opened) return 0;
  if (callback) callback(2, nullptr, opened.get(), nullptr);
  *file = std::move(opened);
  return 1;
}

}  // namespace foundation
