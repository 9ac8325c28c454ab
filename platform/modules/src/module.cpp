// Module: loading by the system's names, counted references, and binding by name or ordinal.
#include "platform/module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "dir_lookup.h"
#include "module_search.h"

namespace platform {
namespace {

thread_local std::string t_error;

void set_error(std::string text) { t_error = std::move(text); }

std::string dl_error_text() {
  const char* text = dlerror();
  return text ? text : "unknown error";
}

// dlsym on a handle also searches the libraries the module depends on; an export counts only
// when it lies in the module itself, as the original's export lookup behaved.
void* own_symbol(void* handle, const char* name) {
  dlerror();
  void* address = dlsym(handle, name);
  if (!address) return nullptr;
  link_map* module_map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &module_map) != 0) return nullptr;
  Dl_info info;
  link_map* owner_map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&owner_map), RTLD_DL_LINKMAP) == 0) return nullptr;
  return owner_map == module_map ? address : nullptr;
}

std::string loaded_path(void* handle, const std::string& fallback) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && map->l_name[0]) return map->l_name;
  return fallback;
}

}  // namespace

const std::string& module_error() { return t_error; }

const std::string& program_directory() {
  static const std::string directory = [] {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string(".");
    std::string full(path, static_cast<size_t>(n));
    size_t slash = full.rfind('/');
    return slash == 0 ? std::string("/") : full.substr(0, slash);
  }();
  return directory;
}

Module& Module::operator=(Module&& other) noexcept {
  if (this != &other) {
    free();
    handle_ = std::exchange(other.handle_, nullptr);
    path_ = std::move(other.path_);
    ordinals_ = std::exchange(other.ordinals_, nullptr);
    resources_ = std::exchange(other.resources_, nullptr);
  }
  return *this;
}

bool Module::load(std::string_view name) {
  free();
  std::string target;
  if (name.find('/') != std::string_view::npos) {
    target = std::string(name);
  } else {
    std::string file_name = module_search::file_name_for(name);
    target = find_ignoring_case(program_directory(), file_name);
    if (target.empty()) target = file_name;  // the normal library search
  }
  void* handle = dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    set_error("cannot load module " + std::string(name) + ": " + dl_error_text());
    return false;
  }
  handle_ = handle;
  path_ = loaded_path(handle, target);
  ordinals_ = static_cast<const ModuleOrdinal*>(own_symbol(handle, "module_ordinals"));
  resources_ = static_cast<const ModuleResource*>(own_symbol(handle, "module_resources"));
  return true;
}

void Module::free() {
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
  path_.clear();
  ordinals_ = nullptr;
  resources_ = nullptr;
}

void* Module::symbol(const char* name) const {
  if (!handle_) {
    set_error("no module loaded");
    return nullptr;
  }
  void* address = own_symbol(handle_, name);
  if (!address) set_error("module " + path_ + " has no export " + name);
  return address;
}

void* Module::ordinal(uint32_t number) const {
  if (!handle_) {
    set_error("no module loaded");
    return nullptr;
  }
  if (!ordinals_) {
    set_error("module " + path_ + " has no ordinal table");
    return nullptr;
  }
  for (const ModuleOrdinal* entry = ordinals_; entry->ordinal != 0; ++entry) {
    if (entry->ordinal != number) continue;
    void* address = entry->symbol ? own_symbol(handle_, entry->symbol) : nullptr;
    if (!address) {
      set_error("module " + path_ + " lists ordinal " + std::to_string(number) + " but lacks its export");
    }
    return address;
  }
  set_error("module " + path_ + " has no ordinal " + std::to_string(number));
  return nullptr;
}

}  // namespace platform
