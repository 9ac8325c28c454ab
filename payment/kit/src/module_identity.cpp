// Finding the module that holds this code and reading its version block.
#include "kit/module_identity.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>

#include "platform/module.h"

namespace paykit {
namespace {

// Finds the program or shared library that contains this code, reads its version block and builds
// the user agent text from the file name and version. The loader's link map supplies both the path
// and the handle for the resource table. read_identity runs once, behind OwnModuleIdentity, and a
// step that fails leaves its fields empty instead of reporting an error.
link_map* own_link_map() {
  Dl_info info;
  link_map* map = nullptr;
  if (dladdr1(reinterpret_cast<void*>(&OwnModuleIdentity), &info, reinterpret_cast<void**>(&map),
              RTLD_DL_LINKMAP) == 0) {
    return nullptr;
  }
  return map;
}

std::string program_path() {
  char path[PATH_MAX];
  // readlink adds no terminator, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// The module's own resource table: a dependency's table of the same name does not count.
const ModuleResource* own_resources(link_map* module) {
  const bool is_program = module->l_name == nullptr || module->l_name[0] == '\0';
  // The loader gives the main program an empty name, and dlopen takes null for it. RTLD_NOLOAD
  // yields a handle just for a module already in memory, so nothing new is loaded.
  void* handle = dlopen(is_program ? nullptr : module->l_name, RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return nullptr;
  void* table = dlsym(handle, "module_resources");
  Dl_info info;
  link_map* owner = nullptr;
  if (table != nullptr &&
      (dladdr1(table, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0 || owner != module)) {
    table = nullptr;
  }
  // This drops the reference taken above; the table stays mapped because the module is the one
  // running this code.
  dlclose(handle);
  return static_cast<const ModuleResource*>(table);
}

std::string without_blanks_dotted(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ') continue;
    out += c == ',' ? '.' : c;
  }
  return out;
}

ModuleIdentity read_identity() {
  ModuleIdentity identity;
  link_map* module = own_link_map();
  if (module == nullptr) return identity;
  identity.path = module->l_name != nullptr && module->l_name[0] != '\0' ? module->l_name : program_path();
  const std::optional<platform::VersionInfo> version = platform::read_version(own_resources(module));
  // A module without a version block still reports its path, with has_version left as it was.
  if (!version) return identity;
  identity.has_version = true;
  identity.product_name = version->value("ProductName");
  identity.product_version = without_blanks_dotted(version->value("ProductVersion"));
  if (version->file_version) {
    const auto& n = *version->file_version;
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", n[0], n[1], n[2], n[3]);
    identity.file_version = text;
  }
  return identity;
}

}  // namespace

const ModuleIdentity& OwnModuleIdentity() {
  static const ModuleIdentity identity = read_identity();
  return identity;
}

std::string UserAgentFor(const ModuleIdentity& identity) {
  if (identity.file_version.empty()) return std::string();
  const std::size_t slash = identity.path.rfind('/');
  std::string text = identity.path.substr(slash == std::string::npos ? 0 : slash + 1) + "-" + identity.file_version;
  // toupper is undefined for negative values, so bytes above 127 must go through unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

const std::string& UserAgentText() {
  static const std::string text = UserAgentFor(OwnModuleIdentity());
  return text;
}

}  // namespace paykit
