// The process number: taken once per process from the counter file "proc.id", which is read and
// advanced under a lock so that two processes starting together never share a number.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "byte_lock.h"
#include "functions.h"
#include "platform/os.h"
#include "recfile/error.h"
#include "recfile/lock.h"

namespace recfile {
namespace {

struct Taken {
  pid_t pid = 0;  // a forked child is another process and takes its own number
  uint16_t number = 0;
};
Taken g_taken;

std::string counter_path() {
  const char* dir = std::getenv("BT_PROCDIR");
  std::string path = dir && *dir ? dir : ".";
  return path + "/proc.id";
}

bool transient(int error) { return error == EINTR || error == EAGAIN || error == EMFILE || error == ENFILE; }

uint16_t fail(int code, int fd) {
  if (fd >= 0) platform::os().close(fd);
  RECFILE_FAIL(SourceUnit::Lock, fn::kProcessId, code);
  return 0;
}

}  // namespace

uint16_t lock_process_id() {
  pid_t pid = getpid();
  if (g_taken.number != 0 && g_taken.pid == pid) return g_taken.number;

  std::string path = counter_path();
  int fd = -1;
  int code = kCannotOpen;
  for (int a = 0; fd < 0 && lock_wait(a); ++a) {
    fd = platform::os().open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0660);
    if (fd >= 0) break;
    if (errno != EEXIST) {
      code = kCannotCreate;
      if (!transient(errno)) break;  // a missing or read-only directory stays so: no use waiting
      continue;
    }
    fd = platform::os().open(path.c_str(), O_RDWR, 0);  // ENOENT: removed meanwhile, create again
    code = kCannotOpen;
  }
  if (fd < 0) return fail(code, fd);

  bool locked = false;
  for (int a = 0; !locked && lock_wait(a); ++a) locked = lock_byte0(fd, F_WRLCK) == 0;
  if (!locked) return fail(kLockNotObtained, fd);

  // An empty file was just made by us or by a process that has not written it yet: start at 1.
  uint8_t bytes[2] = {0, 0};
  uint16_t value = 0;
  if (platform::pread_all(fd, bytes, 2, 0)) value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
  if (value == 0) value = 1;  // 0 means "none" and is never handed out
  uint16_t next = value == UINT16_MAX ? 1 : static_cast<uint16_t>(value + 1);
  bytes[0] = static_cast<uint8_t>(next & 0xFF);
  bytes[1] = static_cast<uint8_t>(next >> 8);
  if (!platform::pwrite_all(fd, bytes, 2, 0)) return fail(kSeekFailed, fd);
  lock_byte0(fd, F_UNLCK);
  platform::os().close(fd);
  g_taken = Taken{pid, value};
  return value;
}

}  // namespace recfile
