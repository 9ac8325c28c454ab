// The naming rules for modules.
#include "module_search.h"

#include "dir_lookup.h"

namespace platform::module_search {

std::string file_name_for(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::string(name) + ".so";
  if (equal_ignoring_case(name.substr(dot), ".dll")) return std::string(name.substr(0, dot)) + ".so";
  return std::string(name);
}

}  // namespace platform::module_search
