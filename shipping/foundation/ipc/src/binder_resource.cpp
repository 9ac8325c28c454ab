// The KMRRES binder and its stubs. Unlike the other client libraries the resource library is
// bound once for the instance's life and its absence ends the process.
#include <iterator>
#include <string>

#include "foundation/ipc/binder_module.h"
#include "foundation/base/popup.h"
#include "foundation/ipc/resource_stubs.h"
#include "platform/module.h"

namespace foundation {
namespace {

constexpr int kExitResourceFailure = 251;
constexpr const char* kLibrary = "KMRRES";
constexpr uint32_t kLibraryHeld = 1;

// Positions in the ordinal table below.
enum Entry : size_t {
  kInit, kFree, kIsLogFile, kLogFile, kClearFile, kExists, kGet, kRelease, kUseFile, kHideFile, kShowFile, kInUse,
  kSave, kProtectFile, kPreload, kSizeOf, kResize, kAdd, kDelete, kAddHuge, kIsHuge,
};
constexpr uint32_t kOrdinals[] = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                                  32, 33, 34, 35, 36, 37, 38, 39, 40, 80};
static_assert(std::size(kOrdinals) == kIsHuge + 1);

struct ResourceLibrary {
  platform::Module module;
  void* entries[std::size(kOrdinals)] = {};
  bool bound = false;
  bool instance_open = false;
  uint32_t instance = 0;
};

ResourceLibrary& library() {
  static ResourceLibrary resource_library;
  return resource_library;
}

[[noreturn]] void missing_library() {
  library().module.free();
  fatal_stop(binder_failure_text(kLibrary).c_str(), kExitResourceFailure);
}

// Loads the library (or, adopting, finds the one the host holds) and fetches every ordinal.
void res_bind() {
  ResourceLibrary& lib = library();
  if (!lib.module.loaded() && !lib.module.load(kLibrary)) missing_library();
  for (size_t i = 0; i < std::size(kOrdinals); ++i) {
    lib.entries[i] = lib.module.ordinal(kOrdinals[i]);
    if (lib.entries[i] == nullptr) missing_library();
  }
  lib.bound = true;
}

template <typename Function>
Function* entry(Entry which) {
  if (!library().bound) res_bind();
  return reinterpret_cast<Function*>(library().entries[which]);
}

uint32_t instance() { return library().instance; }

using Init = uint32_t(ResourceCallback, uint32_t, uint32_t);
using InstanceCall = int16_t(uint32_t);
using PathCall = uint32_t(uint32_t, const char*);
using FileCall = int16_t(uint32_t, uint32_t);
using IdCall = int16_t(uint32_t, int32_t);
using GetCall = void*(uint32_t, int32_t);
using SizeCall = uint32_t(uint32_t, int32_t);
using ResizeCall = void*(uint32_t, int32_t, uint32_t);
using AddCall = int16_t(uint32_t, uint32_t, int32_t, const void*, uint32_t);

void end_instance() {
  ResourceLibrary& lib = library();
  if (lib.instance_open) entry<InstanceCall>(kFree)(lib.instance);
  lib.instance_open = false;
  lib.instance = 0;
}

}  // namespace

uint32_t res_init(ResourceCallback callback, uint32_t flags) {
  ResourceLibrary& lib = library();
  if (lib.instance_open) {
    end_instance();
    lib.module.free();
    lib.bound = false;
  }
  res_bind();
  lib.instance = entry<Init>(kInit)(callback, flags, 0);
  lib.instance_open = true;
  return lib.instance;
}

void res_shutdown() {
  ResourceLibrary& lib = library();
  end_instance();
  lib.module.free();
  lib.bound = false;
}

int res_get_binding(ResourceBinding* binding) {
  if (!library().instance_open || binding == nullptr) return 0;
  binding->library_handle = kLibraryHeld;
  binding->instance_id = library().instance;
  return 1;
}

void res_adopt_binding(const ResourceBinding& binding) {
  if (binding.library_handle == 0) missing_library();
  res_bind();
  library().instance = binding.instance_id;
}

int16_t res_clear_file(uint32_t file) { return entry<FileCall>(kClearFile)(instance(), file); }
int16_t res_release(int16_t id) { return entry<IdCall>(kRelease)(instance(), id); }
uint32_t res_is_log_file(const char* path) { return entry<PathCall>(kIsLogFile)(instance(), path); }
uint32_t res_log_file(const char* path) { return entry<PathCall>(kLogFile)(instance(), path); }
int16_t res_use_file(uint32_t file) { return entry<FileCall>(kUseFile)(instance(), file); }
int16_t res_hide_file(uint32_t file) { return entry<FileCall>(kHideFile)(instance(), file); }
int16_t res_show_file(uint32_t file) { return entry<FileCall>(kShowFile)(instance(), file); }
void* res_get(int16_t id) { return entry<GetCall>(kGet)(instance(), id); }
int16_t res_is_in_use(int16_t id) { return entry<IdCall>(kInUse)(instance(), id); }
int16_t res_save(int16_t id) { return entry<IdCall>(kSave)(instance(), id); }
int16_t res_protect_file(uint32_t file) { return entry<FileCall>(kProtectFile)(instance(), file); }
int16_t res_preload(int16_t id) { return entry<IdCall>(kPreload)(instance(), id); }
uint32_t res_size_of(int16_t id) { return entry<SizeCall>(kSizeOf)(instance(), id); }
int16_t res_is_huge(int16_t id) { return entry<IdCall>(kIsHuge)(instance(), id); }
void* res_resize(int16_t id, uint32_t size) { return entry<ResizeCall>(kResize)(instance(), id, size); }
int16_t res_exists(int16_t id) { return entry<IdCall>(kExists)(instance(), id); }
int16_t res_add(uint32_t file, int16_t id, const void* data, uint32_t size) {
  return entry<AddCall>(kAdd)(instance(), file, id, data, size);
}
int16_t res_delete(int16_t id) { return entry<IdCall>(kDelete)(instance(), id); }
int16_t res_add_huge(uint32_t file, int16_t id, const void* data, uint32_t length) {
  return entry<AddCall>(kAddHuge)(instance(), file, id, data, length);
}

}  // namespace foundation
