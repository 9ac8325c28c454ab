// The directory helpers shared by modules, INI files and registry hives.
#include "dir_lookup.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cerrno>

#include <memory>

namespace platform {

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string find_ignoring_case(const std::string& directory, std::string_view file_name) {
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

int make_directories(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) return 0;
  }
}

}  // namespace platform
