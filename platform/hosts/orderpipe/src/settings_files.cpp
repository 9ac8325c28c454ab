// Reading and privately writing the host's settings files.
#include "orderpipe/settings_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <sstream>

#include "platform/os.h"

namespace orderpipe {
namespace {

// Owns one descriptor and closes it on every way out of a function. A negative number means there
// is nothing to close, and copying is forbidden because two owners would close the same descriptor
// twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { close(); }
  int get() const { return fd_; }
  // Forgetting the descriptor makes a second call, such as the destructor's after an explicit
  // close, do nothing and return 0. The result is returned because a write error may only show up
  // at close.
  int close() {
    const int result = fd_ >= 0 ? platform::os().close(fd_) : 0;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// "/etc/a" gives "/etc", "/a" gives "/" and a bare "a" gives ".".
std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Reads errno, so call it straight after the call that failed. EIO stands in when errno is 0.
std::string failure(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno ? errno : EIO);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>* bytes, std::string* error) {
  Fd fd(platform::os().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0));
  if (fd.get() < 0) {
    *error = failure("cannot open", path);
    return false;
  }
  std::vector<std::uint8_t> content;
  std::uint8_t buffer[4096];
  while (true) {
    const ssize_t got = platform::os().read(fd.get(), buffer, sizeof buffer);
    // A signal interrupted the read before any data came, so it is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *error = failure("cannot read", path);
      return false;
    }
    if (got == 0) break;
    // Gathered locally, so the caller's vector keeps its old content if a later read fails.
    content.insert(content.end(), buffer, buffer + got);
  }
  *bytes = std::move(content);
  return true;
}

// Writes a new file beside the target and renames it over the target, so a reader sees the whole
// old file or the whole new one. Both must be in the same directory, as rename does not cross file
// systems.
bool WritePrivateFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
  const std::string directory = directory_of(path);
  std::random_device random;
  std::string temporary;
  int made = -1;
  for (int attempt = 0; attempt < 100 && made < 0; ++attempt) {
    temporary = path + ".tmp" + std::to_string(random() % 1000000);
    // O_EXCL refuses a name that already exists, even as a symbolic link. Only that case draws
    // another number; other errors end the loop.
    made = platform::os().open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made < 0 && errno != EEXIST) break;
  }
  if (made < 0) {
    *error = failure("cannot create", temporary);
    return false;
  }
  Fd fd(made);
  // The process's umask may only take bits away; the mode is set outright all the same.
  bool written = fchmod(fd.get(), 0600) == 0 && platform::write_all(fd.get(), bytes.data(), bytes.size()) &&
                 platform::os().fsync(fd.get()) == 0;
  if (!written) *error = failure("cannot write", temporary);
  // Closed before the rename so that a late error still keeps the old file. An earlier failure
  // keeps its own message.
  if (fd.close() != 0 && written) {
    written = false;
    *error = failure("cannot write", temporary);
  }
  if (written && platform::os().rename(temporary.c_str(), path.c_str()) != 0) {
    written = false;
    *error = failure("cannot replace", path);
  }
  if (!written) {
    platform::os().unlink(temporary.c_str());
    return false;
  }
  // Syncing the directory makes the rename itself durable. The new file is already in place, so
  // the outcome here does not change the result.
  Fd dir(platform::os().open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (dir.get() >= 0) platform::os().fsync(dir.get());
  return true;
}

bool ParseConfigText(const std::string& text, TextPairs* values, std::string* error) {
  TextPairs parsed;
  std::istringstream lines(text);
  std::string line;
  // Skipped blank and comment lines are counted too, so the number in a message matches the line
  // in an editor.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // Only the first "=" splits: "a=b=c" is the name "a" with the value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) {
      *error = "line " + std::to_string(number) + ": " + (equals == 0 ? "no name before \"=\"" : "no \"=\"");
      return false;
    }
    // Values are kept exactly: a password may begin or end with a blank.
    parsed.emplace_back(line.substr(0, equals), line.substr(equals + 1));
  }
  *values = std::move(parsed);
  return true;
}

bool FormatConfigText(const TextPairs& values, std::string* text, std::string* error) {
  std::string out;
  for (const auto& [name, value] : values) {
    // Refuses whatever ParseConfigText would read back differently: a "=" in a name moves the
    // split, a leading "#" makes a comment, and a line break or trailing "\r" is lost. A "=" in a
    // value is fine.
    if (name.empty() || name.find_first_of("=\r\n") != std::string::npos || name[0] == '#' ||
        value.find_first_of("\r\n") != std::string::npos) {
      *error = "the setting " + name + " cannot be written as one line";
      return false;
    }
    out += name + "=" + value + "\n";
  }
  *text = std::move(out);
  return true;
}

}  // namespace orderpipe
