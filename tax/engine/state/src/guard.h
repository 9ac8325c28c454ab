// The engine guard: one mutex for the life of the process, taken by every export for the whole
// of its call, so that the engine serves one call at a time from the first call on.
//
// guard_count keeps the open count as callers have always seen it: 0 before any open-type
// call, -100 after an open-type call before a successful open, n after n successful opens.
#pragma once

#include <cstdint>
#include <mutex>

namespace taxengine {

std::mutex& engine_mutex();

// Read and changed under the mutex.
int32_t guard_count();
// An open-type call arrives: 0 becomes -100.
void guard_open_call();
// A successful open: 0 or -100 becomes 1, n becomes n + 1.
void guard_opened();
// A close: 1 or -100 becomes 0, n above 1 becomes n - 1.
void guard_closed();

}  // namespace taxengine
