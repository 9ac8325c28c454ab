// The killing VFS: every call is passed to the real VFS; writes, truncates, syncs and deletes are
// counted first.
#include "kill_vfs.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

namespace btrieve_test {
namespace {

// base has to come first, because SQLite holds a sqlite3_file pointer and the hooks cast it back
// to KillFile. The real VFS's own file object lies directly behind this struct in the same
// allocation.
struct KillFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;
int g_countdown = 0;  // 0: not armed

// Runs before the call is passed on, so the fatal event never reaches the disk. Armed with 3, two
// events go through and the third kills. SIGKILL cannot be caught, so no destructor or rollback
// runs.
void file_event() {
  if (g_countdown > 0 && --g_countdown == 0) kill(getpid(), SIGKILL);
}

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<KillFile*>(f)->real; }

int k_close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int k_read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int k_write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  file_event();
  return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int k_truncate(sqlite3_file* f, sqlite3_int64 size) {
  file_event();
  return real(f)->pMethods->xTruncate(real(f), size);
}
int k_sync(sqlite3_file* f, int flags) {
  file_event();
  return real(f)->pMethods->xSync(real(f), flags);
}
int k_size(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int k_lock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int k_unlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int k_reserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int k_control(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int k_sector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int k_device(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

int k_open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out_flags) {
  auto* kf = reinterpret_cast<KillFile*>(f);
  // The first byte after KillFile, inside the space reserved through szOsFile.
  kf->real = reinterpret_cast<sqlite3_file*>(kf + 1);
  int rc = g_real->xOpen(g_real, name, kf->real, flags, out_flags);
  // SQLite calls xClose after a failed open if pMethods is set. Copying the real file's null or
  // non-null state keeps that contract.
  kf->base.pMethods = kf->real->pMethods ? &g_methods : nullptr;
  return rc;
}
int k_delete(sqlite3_vfs*, const char* name, int sync_dir) {
  file_event();
  return g_real->xDelete(g_real, name, sync_dir);
}
int k_access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int k_full(sqlite3_vfs*, const char* name, int n, char* out) { return g_real->xFullPathname(g_real, name, n, out); }

}  // namespace

void install_kill_vfs() {
  // Looked up before registration, while the default is still the real VFS.
  g_real = sqlite3_vfs_find(nullptr);
  // The copy keeps the hooks that are not replaced below, such as those for randomness, sleep and
  // time.
  g_vfs = *g_real;
  // Version 2 hides the system call hooks that come with version 3 of the structure.
  g_vfs.iVersion = 2;
  // SQLite allocates this many bytes per file, room for the wrapper and the real file object
  // behind it.
  g_vfs.szOsFile = static_cast<int>(sizeof(KillFile)) + g_real->szOsFile;
  g_vfs.zName = "kill";
  g_vfs.pNext = nullptr;
  g_vfs.xOpen = k_open;
  g_vfs.xDelete = k_delete;
  g_vfs.xAccess = k_access;
  g_vfs.xFullPathname = k_full;
  g_methods = sqlite3_io_methods{};
  // Version 1 has no shared memory or memory mapping methods, so database writes go through
  // k_write and are counted.
  g_methods.iVersion = 1;
  g_methods.xClose = k_close;
  g_methods.xRead = k_read;
  g_methods.xWrite = k_write;
  g_methods.xTruncate = k_truncate;
  g_methods.xSync = k_sync;
  g_methods.xFileSize = k_size;
  g_methods.xLock = k_lock;
  g_methods.xUnlock = k_unlock;
  g_methods.xCheckReservedLock = k_reserved;
  g_methods.xFileControl = k_control;
  g_methods.xSectorSize = k_sector;
  g_methods.xDeviceCharacteristics = k_device;
  // The 1 makes it the default, so connections that name no VFS use it.
  sqlite3_vfs_register(&g_vfs, 1);
}

// Replaces the count that is left; 0 disarms.
void arm_kill_vfs(int n) { g_countdown = n; }

}  // namespace btrieve_test
