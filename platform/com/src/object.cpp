// This module's count of live objects and server locks.
#include "platform/com/object.h"

namespace platform::com {
namespace {
std::atomic<long> g_locks{0};
}  // namespace

void module_lock() { ++g_locks; }
void module_unlock() { --g_locks; }
long module_lock_count() { return g_locks.load(); }

}  // namespace platform::com
