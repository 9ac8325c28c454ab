// Existence, deletion and replacement of files.
#include "foundation/tm/tm_fs.h"

#include <cerrno>
#include <cstdint>

#include "platform/os.h"

namespace {

// SQLite rolls back from a journal whose header is not zeroed. An error other than a missing
// journal counts as hot, the cautious answer.
bool journal_is_hot(const std::string& database) {
  int fd = platform::os().open((database + "-journal").c_str(), O_RDONLY, 0);
  if (fd < 0) return errno != ENOENT;
  uint8_t first = 0;
  bool hot = platform::pread_all(fd, &first, 1, 0) ? first != 0 : errno != 0;
  platform::os().close(fd);
  return hot;
}

}  // namespace

std::string trn_directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool trn_file_exists(const std::string& path) {
  int fd = platform::os().open(path.c_str(), O_RDONLY, 0);
  // Failures such as denied access count as existing.
  if (fd < 0) return errno != ENOENT && errno != ENOTDIR;
  platform::os().close(fd);
  return true;
}

bool trn_remove_file(const std::string& path) { return platform::os().unlink(path.c_str()) == 0; }

bool trn_replace_file(const std::string& from, const std::string& to) {
  // SQLite finds a journal by its database's name, so a rename would part from's journal from its
  // data, or apply to's journal to the wrong file.
  if (journal_is_hot(from) || journal_is_hot(to)) return false;
  return platform::rename_durably(from.c_str(), to.c_str());
}
