// The calls that touch the operating system, gathered in one table of function pointers.
//
// Every file, lock and socket operation in the platform layer and in the components goes through
// os(), so that a test can replace one entry (a short write, ENOSPC, EINTR, a refused lock) and
// restore it with OsOverride, without mocks anywhere else. The second half holds the exact-length
// loops built on the table, which retry EINTR and continue after short transfers, and the
// rename that also syncs its directory.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace platform {

struct OsCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  int (*close)(int fd);
  ssize_t (*read)(int fd, void* buf, size_t n);
  ssize_t (*write)(int fd, const void* buf, size_t n);
  ssize_t (*pread)(int fd, void* buf, size_t n, off_t offset);
  ssize_t (*pwrite)(int fd, const void* buf, size_t n, off_t offset);
  int (*fsync)(int fd);
  int (*ftruncate)(int fd, off_t length);
  int (*fstat)(int fd, struct stat* st);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  // fcntl with F_SETLK, F_SETLKW, F_GETLK, F_OFD_SETLK, F_OFD_SETLKW or F_OFD_GETLK.
  int (*lock)(int fd, int cmd, struct flock* lock);
  ssize_t (*send)(int fd, const void* buf, size_t n, int flags);
  ssize_t (*recv)(int fd, void* buf, size_t n, int flags);
  // renameat2 with RENAME_NOREPLACE: EEXIST when `to` is there; EINVAL where the file system
  // does not take the flag.
  int (*rename_noreplace)(const char* from, const char* to);
  int (*link)(const char* from, const char* to);
  ssize_t (*recvmsg)(int fd, struct msghdr* message, int flags);
  int (*stat)(const char* path, struct stat* st);
};

// The live table. Starts with the real calls.
OsCalls& os();

// Saves the table and puts it back when the scope ends; tests change entries in between.
class OsOverride {
 public:
  OsOverride() : saved_(os()) {}
  ~OsOverride() { os() = saved_; }
  OsOverride(const OsOverride&) = delete;
  OsOverride& operator=(const OsOverride&) = delete;

 private:
  OsCalls saved_;
};

// Exact-length transfers. Return true when all n bytes moved; false with errno set otherwise
// (errno 0 on end of file before n bytes).
[[nodiscard]] bool read_all(int fd, void* buf, size_t n);
[[nodiscard]] bool write_all(int fd, const void* buf, size_t n);
[[nodiscard]] bool pread_all(int fd, void* buf, size_t n, off_t offset);
[[nodiscard]] bool pwrite_all(int fd, const void* buf, size_t n, off_t offset);

// Durable directory changes: a new name survives power loss only once its directory is synced.
// Both return true when done; false with errno set otherwise (after a failed directory sync the
// rename itself has happened).
[[nodiscard]] bool sync_directory_of(const char* path);
[[nodiscard]] bool rename_durably(const char* from, const char* to);

// Gives `from` the name `to` only when no file has that name (EEXIST otherwise), never replacing
// one: the no-replace rename, or a hard link and an unlink where the file system refuses the flag.
// 0, or -1 with errno set; EXDEV across file systems.
[[nodiscard]] int rename_no_replace(const char* from, const char* to);

}  // namespace platform
