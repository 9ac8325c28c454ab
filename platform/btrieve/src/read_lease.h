// The read lease: consecutive reads of files opened shared run in one read transaction, so that a
// read neither takes and drops the file's locks nor checks the file for changes again.
//
// The transaction's shared lock keeps writers in other processes from committing, so the lease is
// kept short: it ends before the process does anything but read (a change, a step, an open, a
// close: none of them may run inside it), when no read has come for kIdle (a watchdog thread ends
// it, so that no writer waits on a process that has stopped reading), and at the first read after
// kMaxHeld, so that a writer waiting to commit gets in between the reads of a process that reads
// without pause.
//
// Every method but the destructor runs under the engine's mutex, which the watchdog takes too. The
// lease is ended before the connection closes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "sqlite_handle.h"

namespace btrieve {

class ReadLease {
 public:
  ReadLease(std::mutex& calls, const Connection& db) : calls_(calls), db_(db) {}
  ~ReadLease();
  ReadLease(const ReadLease&) = delete;
  ReadLease& operator=(const ReadLease&) = delete;

  // Before a read: kOk with the lease held, or the status of the BEGIN that SQLite refused. Without
  // a watchdog (no thread could be started) there is no lease, and each read is a transaction of its
  // own.
  int16_t hold();
  // Ends the lease when one is held.
  void end();
  // In the child of a fork, where neither the watchdog nor its wait exists.
  void forget_watchdog();

 private:
  using Clock = std::chrono::steady_clock;
  // A writer elsewhere retries its lock after 1 ms first, then after longer and longer sleeps.
  static constexpr Clock::duration kIdle = std::chrono::milliseconds(1);
  static constexpr Clock::duration kMaxHeld = std::chrono::milliseconds(20);

  bool ensure_watchdog();
  void watch();

  std::mutex& calls_;
  const Connection& db_;
  bool held_ = false;
  bool quit_ = false;
  Clock::time_point since_;
  Clock::time_point last_read_;
  std::condition_variable wake_;
  std::thread watchdog_;
};

}  // namespace btrieve
