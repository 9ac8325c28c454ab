// The server side of named pipes: instances, the one bound socket they share, and closing.
//
// All instances of a pipe in this process are duplicates of one listening socket. Taking a
// client accepts one waiting connection and puts it in place of the instance's descriptor, so the
// handle stays the same; disconnecting puts the listening socket back. The listen backlog follows
// the number of free instances, so that a client finds the pipe busy when none is free (the
// kernel lets one more connection wait than the backlog says, so with no instance free one client
// may still wait for the next instance). The socket file goes when the last instance closes.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "ipc_pipe_internal.h"
#include "platform/ipc.h"
#include "platform/win_errors.h"

namespace platform {
namespace {

struct Listener {
  int fd = -1;
  dev_t device = 0;
  ino_t inode = 0;
  uint32_t instances = 0;
  uint32_t free = 0;
};

struct Instance {
  std::string path;
  uint32_t buffer_size = kDefaultPipeBufferSize;
  bool connected = false;
};

struct Registry {
  std::mutex mutex;
  std::map<std::string, Listener> listeners;  // by socket path
  std::map<int, Instance> instances;          // by handle
};

Registry& registry() {
  static Registry instance;
  return instance;
}

sockaddr_un address_of(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

void follow_free_instances(const Listener& listener) {
  ::listen(listener.fd, listener.free > 0 ? static_cast<int>(listener.free) - 1 : 0);
}

// A socket file that nobody listens on is left over from a server that ended without closing.
bool is_left_over(const sockaddr_un& address) {
  int probe = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  int result = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  int error = errno;
  ::close(probe);
  return result != 0 && error == ECONNREFUSED;
}

uint32_t bind_listener(const std::string& path, Listener* listener) {
  int fd = pipe_internal::above_standard_streams(
      socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (fd < 0) return win_error_from_errno(errno);
  sockaddr_un address = address_of(path);
  int result = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  if (result != 0 && errno == EADDRINUSE) {
    struct stat existing;
    if (lstat(path.c_str(), &existing) == 0 && !S_ISSOCK(existing.st_mode)) {
      ::close(fd);
      return win::ERROR_ACCESS_DENIED;
    }
    if (!is_left_over(address)) {
      ::close(fd);
      return win::ERROR_PIPE_BUSY;
    }
    ::unlink(path.c_str());
    result = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  }
  struct stat st;
  if (result != 0 || chmod(path.c_str(), 0660) != 0 || stat(path.c_str(), &st) != 0 || ::listen(fd, 0) != 0) {
    uint32_t error = win_error_from_errno(errno);
    if (result == 0) ::unlink(path.c_str());
    ::close(fd);
    return error;
  }
  listener->fd = fd;
  listener->device = st.st_dev;
  listener->inode = st.st_ino;
  return 0;
}

void remove_listener(const std::string& path, const Listener& listener) {
  ::close(listener.fd);
  // Only our own socket file: a later server may have taken the name over.
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && st.st_dev == listener.device && st.st_ino == listener.inode) {
    ::unlink(path.c_str());
  }
}

}  // namespace

uint32_t pipe_create(std::string_view name, uint32_t buffer_size, PipeHandle* instance) {
  *instance = kNoPipe;
  std::string path;
  if (uint32_t error = pipe_internal::prepare_socket_path(name, true, &path)) return error;
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  auto found = reg.listeners.find(path);
  if (found == reg.listeners.end()) {
    Listener listener;
    if (uint32_t error = bind_listener(path, &listener)) return error;
    found = reg.listeners.emplace(path, listener).first;
  }
  Listener& listener = found->second;
  if (listener.instances >= kMaxPipeInstances) return win::ERROR_PIPE_BUSY;
  int handle = fcntl(listener.fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  if (handle < 0) {
    uint32_t error = win_error_from_errno(errno);
    if (listener.instances == 0) {
      remove_listener(path, listener);
      reg.listeners.erase(found);
    }
    return error;
  }
  ++listener.instances;
  ++listener.free;
  follow_free_instances(listener);
  reg.instances[handle] = Instance{path, buffer_size ? buffer_size : kDefaultPipeBufferSize, false};
  *instance = handle;
  return 0;
}

uint32_t pipe_connect(PipeHandle instance) {
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  auto found = reg.instances.find(instance);
  if (found == reg.instances.end()) return win::ERROR_INVALID_HANDLE;
  if (found->second.connected) return win::ERROR_PIPE_CONNECTED;
  int client;
  do {
    client = accept4(instance, nullptr, nullptr, SOCK_CLOEXEC);
  } while (client < 0 && errno == EINTR);
  if (client < 0) {
    return errno == EAGAIN ? win::ERROR_PIPE_LISTENING : win_error_from_errno(errno);
  }
  if (!pipe_internal::keep_read_position(client) || dup3(client, instance, O_CLOEXEC) < 0) {
    uint32_t error = win_error_from_errno(errno);
    ::close(client);
    return error;
  }
  ::close(client);
  found->second.connected = true;
  Listener& listener = reg.listeners.at(found->second.path);
  --listener.free;
  follow_free_instances(listener);
  return 0;
}

uint32_t pipe_disconnect(PipeHandle instance) {
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  auto found = reg.instances.find(instance);
  if (found == reg.instances.end()) return win::ERROR_INVALID_FUNCTION;
  if (!found->second.connected) return 0;
  Listener& listener = reg.listeners.at(found->second.path);
  if (dup3(listener.fd, instance, O_CLOEXEC) < 0) return win_error_from_errno(errno);
  found->second.connected = false;
  ++listener.free;
  follow_free_instances(listener);
  return 0;
}

uint32_t pipe_close(PipeHandle handle) {
  uint32_t result = 0;
  if (pipe_internal::close_instance(handle, &result)) return result;
  return ::close(handle) == 0 ? 0 : win_error_from_errno(errno);
}

namespace pipe_internal {

bool instance_buffer_size(int fd, uint32_t* size) {
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  auto found = reg.instances.find(fd);
  if (found == reg.instances.end()) return false;
  *size = found->second.buffer_size;
  return true;
}

bool close_instance(int fd, uint32_t* result) {
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  auto found = reg.instances.find(fd);
  if (found == reg.instances.end()) return false;
  auto listener = reg.listeners.find(found->second.path);
  if (!found->second.connected) --listener->second.free;
  --listener->second.instances;
  *result = ::close(fd) == 0 ? 0 : win_error_from_errno(errno);
  if (listener->second.instances == 0) {
    remove_listener(listener->first, listener->second);
    reg.listeners.erase(listener);
  } else {
    follow_free_instances(listener->second);
  }
  reg.instances.erase(found);
  return true;
}

}  // namespace pipe_internal
}  // namespace platform
