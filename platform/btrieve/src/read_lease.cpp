// The read lease and its watchdog.
#include "read_lease.h"

#include <new>
#include <system_error>

#include "btrieve/btrieve.h"
#include "record_file.h"

namespace btrieve {

ReadLease::~ReadLease() {
  {
    std::lock_guard<std::mutex> lock(calls_);
    quit_ = true;
  }
  wake_.notify_all();
  if (watchdog_.joinable()) watchdog_.join();
}

int16_t ReadLease::hold() {
  const Clock::time_point now = Clock::now();
  // A failed read may have made SQLite end the transaction under the lease.
  if (held_ && (now - since_ >= kMaxHeld || sqlite3_get_autocommit(db_.get()))) end();
  last_read_ = now;
  if (!ensure_watchdog()) {
    end();
    return kOk;
  }
  if (held_) return kOk;
  if (int rc = db_.exec("BEGIN"); rc != SQLITE_OK) return status_from_sqlite(rc);
  held_ = true;
  since_ = now;
  wake_.notify_one();
  return kOk;
}

void ReadLease::end() {
  if (!held_) return;
  held_ = false;
  if (!sqlite3_get_autocommit(db_.get()) && db_.exec("COMMIT") != SQLITE_OK) db_.exec("ROLLBACK");
}

void ReadLease::forget_watchdog() {
  // Destroying either would wait for a thread that is not here; both are overwritten instead, and
  // the next lease starts a watchdog of this process.
  new (&watchdog_) std::thread();
  new (&wake_) std::condition_variable();
}

bool ReadLease::ensure_watchdog() {
  if (watchdog_.joinable()) return true;
  try {
    watchdog_ = std::thread([this] { watch(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void ReadLease::watch() {
  std::unique_lock<std::mutex> lock(calls_);
  while (!quit_) {
    if (!held_) {
      wake_.wait(lock);
    } else if (Clock::now() - last_read_ >= kIdle) {
      end();
    } else {
      wake_.wait_until(lock, last_read_ + kIdle);
    }
  }
}

}  // namespace btrieve
