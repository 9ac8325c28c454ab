// Pipe names onto socket files: the pipe directory, its ownership check, and the name rules.
#include <grp.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "ipc_pipe_internal.h"
#include "platform/ipc.h"
#include "platform/win_errors.h"

namespace platform {
namespace {

struct Directory {
  std::string path;
  bool named_by_setting;
};

Directory directory_from_environment() {
  const char* setting = std::getenv("PIPE_DIR");
  if (setting && *setting) return {setting, true};
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return {std::string(runtime) + "/pipes", false};
  return {"/tmp/pipes-" + std::to_string(geteuid()), false};
}

bool is_one_of_our_groups(gid_t group) {
  if (group == getegid()) return true;
  int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  count = getgroups(count, groups.data());
  for (int i = 0; i < count; ++i) {
    if (groups[static_cast<size_t>(i)] == group) return true;
  }
  return false;
}

// Another user's directory could hold sockets that pretend to be our servers.
uint32_t check_directory(const Directory& dir, bool server) {
  struct stat st;
  if (stat(dir.path.c_str(), &st) != 0) {
    if (errno == ENOENT) return server ? win::ERROR_PATH_NOT_FOUND : win::ERROR_FILE_NOT_FOUND;
    return win_error_from_errno(errno);
  }
  if (!S_ISDIR(st.st_mode)) return win::ERROR_ACCESS_DENIED;
  if (st.st_uid == geteuid()) return 0;
  if (dir.named_by_setting && is_one_of_our_groups(st.st_gid) && (st.st_mode & S_IWOTH) == 0) return 0;
  return win::ERROR_ACCESS_DENIED;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equal_ignoring_case(text.substr(0, prefix.size()), prefix);
}

bool is_this_machine(std::string_view machine) {
  if (machine == "." || equal_ignoring_case(machine, "localhost")) return true;
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return false;
  std::string_view full(host);
  std::string_view short_name = full.substr(0, full.find('.'));
  return equal_ignoring_case(machine, full) || equal_ignoring_case(machine, short_name);
}

struct ParsedName {
  uint32_t error = 0;
  std::string_view pipe;  // NAME
  bool local = false;
};

ParsedName invalid_name() {
  ParsedName parsed;
  parsed.error = win::ERROR_INVALID_NAME;
  return parsed;
}

// "\pipe\NAME", or "\\MACHINE\pipe\NAME".
ParsedName parse(std::string_view name) {
  constexpr std::string_view kPipe = "\\pipe\\";
  ParsedName parsed;
  std::string_view rest;
  if (name.substr(0, 2) == "\\\\") {
    size_t end = name.find('\\', 2);
    if (end == std::string_view::npos || end == 2) return invalid_name();
    parsed.local = is_this_machine(name.substr(2, end - 2));
    rest = name.substr(end);
  } else {
    parsed.local = true;
    rest = name;
  }
  if (!starts_with_ignoring_case(rest, kPipe)) return invalid_name();
  parsed.pipe = rest.substr(kPipe.size());
  if (parsed.pipe.empty() || parsed.pipe == "." || parsed.pipe == ".." ||
      parsed.pipe.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
    return invalid_name();
  }
  return parsed;
}

uint32_t socket_path_in(const std::string& directory, std::string_view name, std::string* path) {
  ParsedName parsed = parse(name);
  if (parsed.error) return parsed.error;
  if (!parsed.local) return win::ERROR_BAD_NETPATH;
  std::string file(parsed.pipe);
  for (char& c : file) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::string full = directory + "/" + file;
  if (full.size() >= sizeof(sockaddr_un{}.sun_path)) return win::ERROR_FILENAME_EXCED_RANGE;
  *path = std::move(full);
  return 0;
}

}  // namespace

std::string pipe_directory() { return directory_from_environment().path; }

uint32_t pipe_socket_path(std::string_view name, std::string* path) {
  return socket_path_in(pipe_directory(), name, path);
}

bool pipe_name_is_local(std::string_view name) {
  ParsedName parsed = parse(name);
  return parsed.error == 0 && parsed.local;
}

namespace pipe_internal {

uint32_t prepare_socket_path(std::string_view name, bool server, std::string* path) {
  Directory dir = directory_from_environment();
  if (uint32_t error = socket_path_in(dir.path, name, path)) return error;
  if (server && mkdir(dir.path.c_str(), 0700) != 0 && errno != EEXIST) {
    return errno == ENOENT ? win::ERROR_PATH_NOT_FOUND : win_error_from_errno(errno);
  }
  return check_directory(dir, server);
}

}  // namespace pipe_internal
}  // namespace platform
