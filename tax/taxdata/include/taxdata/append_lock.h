// The lock that orders appends to the audit and error files between processes: the first bytes
// of the file, taken in up to 10 attempts, one second apart.
#pragma once

namespace taxdata {

inline constexpr int kAppendLockAttempts = 10;

// Called between two attempts; by default it sleeps one second.
using AppendLockWait = void (*)();

// Replaces the wait between attempts and gives the previous one (tests shorten it).
AppendLockWait set_append_lock_wait(AppendLockWait wait);

}  // namespace taxdata
