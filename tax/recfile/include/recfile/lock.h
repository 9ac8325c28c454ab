// Multi-user access: the wait-and-retry rule, the process number, the byte-0 file lock with header
// refresh, the record lock table in the data file's header, and the access-mode switch.
//
// The file lock is an open-file-description lock (F_OFD_SETLK), which belongs to the open file as
// a Windows handle lock does: two handles in one process conflict, and closing an unrelated
// descriptor drops nothing. Linux locks are advisory, so a read-only handle takes a shared lock
// for the length of each operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "recfile/file.h"

namespace recfile {

// BT_TRIES, BT_TICKS, BT_WAITS, BT_TOCKS, clamped to values that cannot hang a caller.
struct WaitSettings {
  int tries = 100;        // 0 = no limit
  int ticks = 150;        // milliseconds
  bool random_waits = true;
  char strategy = 'P';    // 'C' spin on the monotonic clock, 'P' sleep, else a counting loop
  long tocks = 100000;
};
inline constexpr int kMaxTicks = 60000;
inline constexpr long kMaxTocks = 100000000;

// Settings from the four variables of an environment lookup (getenv by default).
WaitSettings parse_wait_settings(const char* (*lookup)(const char*));

// 1 = try (again), 0 = give up; waits before every attempt after the first.
int lock_wait(int attempt);
// How long one wait of the settings lasts, in milliseconds: the ticks, or with random waits a
// draw from 1 to the ticks.
int wait_length_ms(const WaitSettings& settings, std::minstd_rand& random);

// This process's number, taken from "proc.id" at the first call; 0 after a failure (recorded).
// The file lies in $BT_PROCDIR, or the current directory when that is unset or empty.
uint16_t lock_process_id();

// The file lock with header refresh: 1 when this call began the operation, 0 when one is under
// way already. An exclusive file takes no lock and reads nothing: nobody else changes it. A shared
// read-only handle holds a read lock and reads the header again only when the change counter
// moved; a writer first rolls back a change that a writer before it left cut short (noted as 363),
// unless a live owner holds the file exclusively.
int mu_lock(OpenFile& file);
// Releases that end an operation which this call's mu_lock began (taken 1; 0 does nothing). On an
// exclusive writer they commit its batch only when it has grown past its limit.
int mu_release(OpenFile& file, int taken);          // header write, the change committed, unlock
int mu_release_nowrite(OpenFile& file, int taken);  // what was written committed, unlock
int mu_abandon(OpenFile& file, int taken);          // a failed operation: its writes dropped, unlock
// mu_release of several files locked by one operation, committed as one change, the first leading.
int mu_release_group(OpenFile* const* files, size_t count);

int mu_lock_record(OpenFile& data, uint32_t record);
int mu_unlock_record(OpenFile& data, uint32_t record);  // 0 = every lock of this process
// True when another process holds the record's lock entry.
bool record_locked_by_other(const OpenFile& data, uint32_t record);

// Switches between shared and exclusive access; 0 queries. Gives the new flags.
int btree_set_mode(OpenFile& file, uint16_t access);

}  // namespace recfile
