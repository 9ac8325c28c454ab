// The byte locks of a record file. They are open-file-description locks, which belong to the open
// file as a Windows handle lock does, and which the kernel drops when the last descriptor of the
// open file goes, so a killed process holds none of them:
//   byte 0: held by every operation on a shared file;
//   byte 1: held by the process that owns the file exclusively, for as long as it has it open;
//   byte 2: held for reading by every open handle, so that the last one to close knows it is last.
#pragma once

#include <fcntl.h>

#include "platform/os.h"

namespace recfile {

inline constexpr off_t kOperationByte = 0;
inline constexpr off_t kOwnerByte = 1;
inline constexpr off_t kUserByte = 2;

// type: F_WRLCK, F_RDLCK or F_UNLCK; never waits. 0, or -1 when refused.
inline int lock_byte(int fd, off_t byte, short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = byte;
  fl.l_len = 1;
  return platform::os().lock(fd, F_OFD_SETLK, &fl);
}

inline int lock_byte0(int fd, short type) { return lock_byte(fd, kOperationByte, type); }

// True when another open file (of this process or another) holds a lock on the byte that a lock
// of type would conflict with.
inline bool byte_locked_elsewhere(int fd, off_t byte, short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = byte;
  fl.l_len = 1;
  if (platform::os().lock(fd, F_OFD_GETLK, &fl) != 0) return true;  // unknown: assume the worst
  return fl.l_type != F_UNLCK;
}

}  // namespace recfile
