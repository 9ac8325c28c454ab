// TEMPORARY: stands in for the platform's private-profile reader until it lands on main.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "profile.h"

namespace taxdata::detail {

// Scans QLTTAX.INI in the directory named by WINDIR, noting at each bracketed line whether the
// wanted section has begun, and returns false with out empty when the variable, file or key is
// missing.
bool read_qlttax_ini(const char* section, const char* key, PathBuffer& out) {
  out[0] = '\0';
  const char* dir = std::getenv("WINDIR");
  if (!dir) return false;
  std::FILE* f = std::fopen((std::string(dir) + "/QLTTAX.INI").c_str(), "r");
  if (!f) return false;
  char line[1024];
  bool in_section = false;
  while (std::fgets(line, sizeof line, f)) {
    line[std::strcspn(line, "\r\n")] = '\0';
    if (line[0] == '[') {
      char* end = std::strchr(line, ']');
      if (end) *end = '\0';
      in_section = strcasecmp(line + 1, section) == 0;
      continue;
    }
    char* eq = std::strchr(line, '=');
    if (!in_section || !eq) continue;
    *eq = '\0';
    // The scan goes on after a match, so the last of several equal keys wins.
    if (strcasecmp(line, key) == 0) std::snprintf(out, kPathSize, "%s", eq + 1);
  }
  std::fclose(f);
  return out[0] != '\0';
}

}  // namespace taxdata::detail
