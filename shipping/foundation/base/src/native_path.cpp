// Mapping of drive letters and backslashes to this system's paths.
#include "foundation/base/native_path.h"

#include <cctype>
#include <cstdlib>

#include "platform/ini.h"

namespace foundation {
namespace {

std::string drive_root(char letter) {
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::string setting = std::string("KESMOOR_DRIVE_") + upper;
  if (const char* root = std::getenv(setting.c_str()); root != nullptr && *root != '\0') return root;
  return platform::windows_directory() + "/drive_" + static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
}

}  // namespace

std::string native_path(const char* name) {
  std::string path;
  if (name == nullptr) return path;
  const char* rest = name;
  if (std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') {
    path = drive_root(name[0]);
    rest = name + 2;
    if (*rest != '\\' && *rest != '/') path += '/';
  }
  for (const char* p = rest; *p != '\0'; ++p) path += *p == '\\' ? '/' : *p;
  return path;
}

}  // namespace foundation
