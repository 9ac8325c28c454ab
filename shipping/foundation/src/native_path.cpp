// Mapping of drive letters and backslashes to this system's paths.
#include "foundation/native_path.h"

#include <cctype>
#include <cstdlib>

namespace foundation {
namespace {

// Turns a drive-letter path into a path under a per-drive root, taken from a KESMOOR_DRIVE_
// variable or else from a drive_ directory below the Windows directory. With WINDIR=/w and no
// drive setting, C:\DATA\X becomes /w/drive_c/DATA/X. Variables set to an empty text count as
// unset.
std::string windows_directory() {
  if (const char* dir = std::getenv("WINDIR"); dir != nullptr && *dir != '\0') return dir;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0')
    return std::string(config) + "/winroot";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.config/winroot";
}

std::string drive_root(char letter) {
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::string setting = std::string("KESMOOR_DRIVE_") + upper;
  if (const char* root = std::getenv(setting.c_str()); root != nullptr && *root != '\0') return root;
  return windows_directory() + "/drive_" + static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
}

}  // namespace

std::string native_path(const char* name) {
  std::string path;
  if (name == nullptr) return path;
  const char* rest = name;
  if (std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') {
    path = drive_root(name[0]);
    rest = name + 2;
    // A drive-relative name is taken from the drive's root: C:X gives the same path as C:\X.
    if (*rest != '\\' && *rest != '/') path += '/';
  }
  for (const char* p = rest; *p != '\0'; ++p) path += *p == '\\' ? '/' : *p;
  return path;
}

}  // namespace foundation
