// Drive roots, free space and attributes.
#include "foundation/base/drive_info.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "foundation/base/native_path.h"
#include "platform/win_errors.h"

namespace foundation {
namespace {

// Trailing slashes are dropped so that inside can test the character right after the root; a root
// that is just "/" keeps its slash.
std::string drive_root(char drive) {
  const char name[] = {drive, ':', '\\', '\0'};
  std::string root = native_path(name);
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

bool is_drive_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// A plain prefix test would take "/srv/cd" as lying in "/srv/c", so the prefix must be followed by
// a slash or by the end of directory. The root "/" already ends in a slash and needs no such
// check.
bool inside(const std::string& directory, const std::string& root) {
  return directory.compare(0, root.size(), root) == 0 &&
         (directory.size() == root.size() || directory[root.size()] == '/' || root == "/");
}

}  // namespace

uint32_t fio_free_bytes(char drive, uint64_t* bytes) {
  // Drive 0 stands for the drive of the working directory.
  if (drive == 0 && fio_get_current_drive(&drive) != 0) return platform::win::ERROR_INVALID_PARAMETER;
  if (!is_drive_letter(drive) || bytes == nullptr) return platform::win::ERROR_INVALID_PARAMETER;
  struct statvfs fs {};
  if (statvfs(drive_root(drive).c_str(), &fs) != 0) return platform::win_error_from_errno(errno);
  *bytes = static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
  return 0;
}

uint32_t fio_get_current_drive(char* drive) {
  if (drive == nullptr) return platform::win::ERROR_INVALID_PARAMETER;
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) return platform::win_error_from_errno(errno);
  char best = 'C';
  size_t best_length = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    char resolved[PATH_MAX];
    // getcwd gives a path without symbolic links, so the root is resolved before the two are
    // compared; a root that cannot be resolved is passed over.
    if (realpath(drive_root(letter).c_str(), resolved) == nullptr) continue;
    std::string root = resolved;
    // Drive roots can nest, so the longest one that contains the working directory wins, and on
    // equal lengths the earlier letter stays. C remains the answer when no root contains it.
    if (inside(cwd, root) && root.size() > best_length) {
      best = letter;
      best_length = root.size();
    }
  }
  *drive = best;
  return 0;
}

uint32_t fio_set_current_drive(char drive) {
  if (!is_drive_letter(drive)) return platform::win::ERROR_INVALID_PARAMETER;
  if (chdir(drive_root(drive).c_str()) != 0) return platform::win_error_from_errno(errno);
  return 0;
}

uint32_t fio_set_attributes(const char* name, uint32_t attributes) {
  if (name == nullptr) return platform::win::ERROR_INVALID_PARAMETER;
  std::string path = native_path(name);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return platform::win_error_from_errno(errno);
  mode_t mode = st.st_mode & 07777;
  // Setting read-only clears every write bit, while clearing it gives write access back to the
  // owner alone: 0664 becomes 0444 and then 0644.
  mode = (attributes & kAttributeReadOnly) != 0 ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
  if (chmod(path.c_str(), mode) != 0) return platform::win_error_from_errno(errno);
  return 0;
}

char txt_upper_char(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace foundation
