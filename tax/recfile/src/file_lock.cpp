// The byte-0 file lock around each operation on a shared file, with the header re-read on entry
// and written back on exit.
#include "functions.h"
#include "platform/os.h"
#include "recfile/error.h"
#include "recfile/lock.h"

namespace recfile {
namespace {

int lock_byte0(int fd, short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 1;
  return platform::os().lock(fd, F_OFD_SETLK, &fl);
}

}  // namespace

int mu_lock(OpenFile& file) {
  constexpr int f = fn::kMuLock;
  if (file.read_only()) {
    // Nothing is written, but the header must not be read half-written: hold a shared lock.
    for (int a = 0; lock_wait(a); ++a) {
      if (lock_byte0(file.fd, F_RDLCK) != 0) continue;
      int got = read_header(file);
      lock_byte0(file.fd, F_UNLCK);
      if (got == 0) return 0;
      if (last_error().code == kBadFile) return RECFILE_FAIL(SourceUnit::Mu, f, kKeepCode);
    }
    return RECFILE_FAIL(SourceUnit::Mu, f, kHeaderNotRefreshed);
  }
  if (file.lock_held || !file.shared()) return 0;
  bool locked = false;
  for (int a = 0; !locked && lock_wait(a); ++a) locked = lock_byte0(file.fd, F_WRLCK) == 0;
  if (!locked) return RECFILE_FAIL(SourceUnit::Mu, f, kLockNotObtained);
  if (read_header(file) < 0) {
    bool bad = last_error().code == kBadFile;
    lock_byte0(file.fd, F_UNLCK);
    return RECFILE_FAIL(SourceUnit::Mu, f, bad ? kKeepCode : kHeaderNotRefreshed);
  }
  uint16_t owner = file.master().owner;
  if (owner != 0 && owner != lock_process_id()) {
    lock_byte0(file.fd, F_UNLCK);
    return RECFILE_FAIL(SourceUnit::Mu, f, kHeldExclusively);
  }
  file.lock_held = true;
  return 1;
}

int mu_release(OpenFile& file, int taken) {
  constexpr int f = fn::kMuRelease;
  if (taken <= 0) return 0;
  int result = 0;
  file.master().change_count = ++file.seen_change;
  if (write_header(file, kStateClean) < 0) result = RECFILE_FAIL(SourceUnit::Mu, f, kHeaderWriteAtRelease);
  if (mu_release_nowrite(file, taken) < 0) result = -1;
  return result;
}

int mu_release_nowrite(OpenFile& file, int taken) {
  if (taken <= 0) return 0;
  file.lock_held = false;
  if (lock_byte0(file.fd, F_UNLCK) != 0) return RECFILE_FAIL(SourceUnit::Mu, fn::kMuRelease, kLockNotReleased);
  return 0;
}

}  // namespace recfile
