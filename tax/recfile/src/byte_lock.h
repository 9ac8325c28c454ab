// The lock on byte 0 of a file that every operation on a shared file holds. It is an
// open-file-description lock, which belongs to the open file as a Windows handle lock does.
#pragma once

#include <fcntl.h>

#include "platform/os.h"

namespace recfile {

// type: F_WRLCK, F_RDLCK or F_UNLCK; never waits. 0, or -1 when refused.
inline int lock_byte0(int fd, short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 1;
  return platform::os().lock(fd, F_OFD_SETLK, &fl);
}

}  // namespace recfile
