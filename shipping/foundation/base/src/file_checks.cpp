// File and directory checks and wildcard listings.
#include "foundation/base/file_checks.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/base/memory.h"
#include "foundation/base/native_path.h"
#include "platform/os.h"

namespace foundation {
namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// '*' any run, '?' any one character, others without regard to case.
bool wildcard_match(const char* pattern, const char* name) {
  // star remembers the last '*' and resume the place in name where its run ends for now. On a
  // mismatch the run grows by one character and matching restarts after the star: "a*bc" against
  // "abxbc" fails at 'x', then moves on until the last "bc" fits. Earlier stars need no second
  // try.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name != '\0') {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' || (*pattern != '\0' && lower(*pattern) == lower(*name))) {
      ++pattern;
      ++name;
    } else if (star != nullptr) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

bool name_matches(const std::string& pattern, const char* name) {
  if (wildcard_match(pattern.c_str(), name)) return true;
  // "X.*" also takes "X" itself, as the original's listings did.
  size_t n = pattern.size();
  // "DATA.*" accepts "DATA" by matching again without its last two characters; the test for a dot
  // keeps this second try away from names that have an extension.
  return n >= 2 && pattern.compare(n - 2, 2, ".*") == 0 && std::strchr(name, '.') == nullptr &&
         wildcard_match(pattern.substr(0, n - 2).c_str(), name);
}

bool is_drive_only(const char* path) {
  return std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '\0';
}

}  // namespace

int fio_exists(const char* path) {
  if (path == nullptr || *path == '\0') return 0;
  // Opening for reading is the test, so a file the process may not read counts as absent.
  int fd = platform::os().open(native_path(path).c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return 0;
  platform::os().close(fd);
  return 1;
}

int fio_dir_exists(const char* path, int, char* buffer, size_t size) {
  if (path == nullptr || *path == '\0') return 0;
  // A bare "C:" gets a backslash before the conversion, so that it is converted as the root of the
  // drive.
  std::string native = native_path(is_drive_only(path) ? (std::string(path) + "\\").c_str() : path);
  struct stat st;
  // Execute permission is asked for too: a directory the process may not enter counts as missing.
  if (stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || access(native.c_str(), X_OK) != 0) return 0;
  if (buffer != nullptr && size != 0) {
    char full[PATH_MAX];
    const char* shown = realpath(native.c_str(), full) != nullptr ? full : native.c_str();
    // Cut to size - 1 characters to leave room for the terminator; the return value does not tell
    // of the cut.
    size_t length = std::min(std::strlen(shown), size - 1);
    std::memcpy(buffer, shown, length);
    buffer[length] = '\0';
  }
  return 1;
}

// Returns one block of terminated names closed by an extra terminator, or null when nothing
// matches or the directory cannot be opened. The names carry no directory, and the caller releases
// the block with mem_free, as fio_find_first does.
char* fio_list_files(const char* pattern, uint32_t attributes) {
  if (pattern == nullptr || *pattern == '\0') return nullptr;
  std::string native = native_path(pattern);
  size_t slash = native.rfind('/');
  // A slash at index 0 is the root itself and is kept, or the directory would become an empty
  // string.
  std::string directory = slash == std::string::npos ? "." : native.substr(0, slash == 0 ? 1 : slash);
  std::string name_pattern = slash == std::string::npos ? native : native.substr(slash + 1);

  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return nullptr;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    if (name[0] == '.' && (attributes & kFileAttributeHidden) == 0) continue;
    if (!name_matches(name_pattern, name)) continue;
    struct stat st;
    // stat follows links, so a link is judged by its target and a dangling one is left out.
    if (stat((directory + "/" + name).c_str(), &st) != 0) continue;
    // Directories need their flag, regular files need none, and anything else, such as a socket,
    // is left out.
    if (S_ISDIR(st.st_mode) ? (attributes & kFileAttributeDirectory) == 0 : !S_ISREG(st.st_mode)) continue;
    names.emplace_back(name);
  }
  closedir(dir);
  if (names.empty()) return nullptr;
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });

  // The names "a" and "bc" take 1 + 2 + 3 = 6 bytes, the first 1 being the final terminator.
  size_t total = 1;
  for (const std::string& name : names) total += name.size() + 1;
  auto* block = static_cast<char*>(mem_alloc(total));
  char* at = block;
  for (const std::string& name : names) {
    std::memcpy(at, name.c_str(), name.size() + 1);
    at += name.size() + 1;
  }
  *at = '\0';
  return block;
}

}  // namespace foundation
