/*
 * Reads a whole file into memory and cuts it into lines, passing errors back as errno values with
 * 0 for success, and answers simple questions about paths.
 */
#include "shell/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/os.h"

namespace shell {
namespace {

int ReadWhole(const std::string& path, std::string& content) {
  const int fd = platform::os().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return errno;
  char chunk[8192];
  int error = 0;
  while (true) {
    const ssize_t got = platform::os().read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      // Saved before close, which may change errno.
      error = errno;
      break;
    }
    if (got == 0) break;
    content.append(chunk, static_cast<size_t>(got));
  }
  platform::os().close(fd);
  return error;
}

}  // namespace

int ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  std::string content;
  // Leaves early before the clear, so a failed read doesn't disturb the caller's lines.
  if (const int error = ReadWhole(path, content); error != 0) return error;
  lines.clear();
  std::size_t start = 0;
  while (start < content.size()) {
    const std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(content.substr(start));
      break;
    }
    lines.push_back(content.substr(start, end - start));
    start = end + 1;
    // CR, LF and the pair each end one line. "a\r\nb\n" gives a and b with no empty line at the
    // end, while "a\n\nb" keeps the empty one between.
    if (content[end] == '\r' && start < content.size() && content[start] == '\n') ++start;
  }
  return 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat st;
  // lstat doesn't follow links, so a link to a missing target still exists here.
  return ::lstat(path.c_str(), &st) == 0;
}

std::string JoinPath(const std::string& directory, const std::string& name) { return directory + "/" + name; }

}  // namespace shell
