// The window list of the manager stand-ins: one small file per window.
#include "platform/hosts/manager_windows.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/ipc.h"
#include "platform/os.h"

namespace platform::hosts {
namespace {

bool make_directory(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return true;
  if (errno != ENOENT) return false;
  size_t slash = path.rfind('/');
  return slash != std::string::npos && slash > 0 && make_directory(path.substr(0, slash)) &&
         (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST);
}

std::string window_file(std::string_view window_class, int pid) {
  return manager_windows_directory() + "/" + std::string(window_class) + "." + std::to_string(pid);
}

bool process_alive(int pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

std::string read_title(const std::string& path) {
  int fd = os().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return {};
  char buffer[256];
  ssize_t n = os().read(fd, buffer, sizeof buffer);
  os().close(fd);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

}  // namespace

std::string manager_windows_directory() { return pipe_directory() + "/.windows"; }

bool announce_window(std::string_view window_class, std::string_view title) {
  if (!make_directory(manager_windows_directory())) return false;
  std::string path = window_file(window_class, ::getpid());
  int fd = os().open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool written = write_all(fd, title.data(), title.size());
  os().close(fd);
  return written;
}

void withdraw_window(std::string_view window_class) { os().unlink(window_file(window_class, ::getpid()).c_str()); }

std::vector<ManagerWindow> manager_windows() {
  std::vector<ManagerWindow> windows;
  std::string directory = manager_windows_directory();
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return windows;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) continue;
    char* end = nullptr;
    long pid = std::strtol(name.c_str() + dot + 1, &end, 10);
    if (*end != '\0' || pid <= 0 || pid > INT32_MAX) continue;
    std::string path = directory + "/" + name;
    if (!process_alive(static_cast<int>(pid))) {
      os().unlink(path.c_str());
      continue;
    }
    windows.push_back({name.substr(0, dot), read_title(path), static_cast<int>(pid)});
  }
  ::closedir(dir);
  return windows;
}

}  // namespace platform::hosts
