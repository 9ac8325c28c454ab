// The naming rules for modules and the case-blind look-up in a directory.
#include "module_search.h"

#include <dirent.h>

#include <memory>
#include <strings.h>

namespace platform::module_search {
namespace {

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::string file_name_for(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::string(name) + ".so";
  if (equal_ignoring_case(name.substr(dot), ".dll")) return std::string(name.substr(0, dot)) + ".so";
  return std::string(name);
}

std::string find_in_directory(const std::string& directory, std::string_view file_name) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
  if (!dir) return {};
  std::string blind_match;
  while (const dirent* entry = readdir(dir.get())) {
    std::string_view entry_name = entry->d_name;
    if (entry_name == file_name) return directory + "/" + std::string(entry_name);
    if (blind_match.empty() && equal_ignoring_case(entry_name, file_name)) {
      blind_match = directory + "/" + std::string(entry_name);
    }
  }
  return blind_match;
}

}  // namespace platform::module_search
