// Where INI files live: the Windows directory and the case-blind resolution of a file name.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "dir_lookup.h"
#include "platform/ini.h"

namespace platform {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string strip_trailing_slashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string windows_directory() {
  std::string windir = environment("WINDIR");
  if (!windir.empty()) return strip_trailing_slashes(windir);
  std::string config = environment("XDG_CONFIG_HOME");
  if (config.empty()) {
    std::string home = environment("HOME");
    if (home.empty()) {
      const passwd* user = getpwuid(getuid());
      home = user && user->pw_dir ? user->pw_dir : "";
    }
    config = home + "/.config";
  }
  return strip_trailing_slashes(config) + "/winroot";
}

std::string profile_path(std::string_view file) {
  std::string directory;
  std::string_view name = file;
  size_t slash = file.rfind('/');
  if (slash == std::string_view::npos) {
    directory = windows_directory();
  } else {
    directory = slash == 0 ? "/" : std::string(file.substr(0, slash));
    name = file.substr(slash + 1);
  }
  std::string found = find_ignoring_case(directory, name);
  if (!found.empty()) return found;
  return (directory == "/" ? "" : directory) + "/" + std::string(name);
}

}  // namespace platform
