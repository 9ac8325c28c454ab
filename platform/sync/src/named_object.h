// Named objects shared between processes: the POSIX shared-memory files that hold named mutexes,
// named mappings and the atom table, with the original's lifetime.
//
// An object is the file /dev/shm/winobj-<uid>[-<OBJECT_NAMESPACE>].<kind>.<name> (name and
// namespace with every byte outside [A-Za-z0-9_-] written as %XX), created with mode 0600 and
// refused when another user owns it. It lives while some process has it open: every user holds a
// shared lock on byte 1 of the file, and opening and closing take an exclusive lock on byte 0, so
// that the last one to close removes the name and a file left by a process that died (no one
// holding byte 1) counts as absent and is made anew. The locks are open-file-description locks,
// which the kernel drops with the last descriptor, whatever way a process ends.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::detail {

class SharedObject {
 public:
  // Opens the object kind/name, creating it with `size` zero bytes when it is absent and create
  // is set, and maps all of it. initialise runs on a new object's bytes (at data()) while no
  // other process can open it.
  // error receives ERROR_SUCCESS (made new), ERROR_ALREADY_EXISTS (opened), or the failure, when
  // the result is null: ERROR_FILE_NOT_FOUND, ERROR_INVALID_NAME, ERROR_FILENAME_EXCED_RANGE,
  // ERROR_ACCESS_DENIED, ERROR_INVALID_PARAMETER (size 0), ERROR_NOT_ENOUGH_MEMORY,
  // ERROR_TOO_MANY_OPEN_FILES or ERROR_INVALID_HANDLE.
  static std::shared_ptr<SharedObject> open(std::string_view kind, std::string_view name, size_t size, bool create,
                                            long* error, const std::function<void(void* bytes)>& initialise = {});
  // Unmaps it, and removes the name when this was its last user. A child process that inherited
  // the object shares its parent's locks, so it only lets go of its copy.
  ~SharedObject();
  SharedObject(const SharedObject&) = delete;
  SharedObject& operator=(const SharedObject&) = delete;

  size_t size() const { return size_; }
  // The whole object, mapped read and write for the object's lifetime.
  void* data() const { return data_; }

 private:
  SharedObject(int fd, std::string path, size_t size, void* data);

  const pid_t opener_;
  const int fd_;
  const std::string path_;
  const size_t size_;
  void* const data_;
};

// The file that holds kind/name in the current namespace; empty when the name cannot be one
// (error set as for open).
std::string shared_object_path(std::string_view kind, std::string_view name, long* error);

}  // namespace platform::detail
