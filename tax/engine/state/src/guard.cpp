// The engine guard and its counter.
#include "guard.h"

#include "engine_state.h"

namespace taxengine {
namespace {

constexpr int32_t kCalledNotOpen = -100;

// Constant-initialised: it exists before the first call of any thread, never created lazily.
constinit std::mutex g_mutex;

}  // namespace

std::mutex& engine_mutex() { return g_mutex; }

int32_t guard_count() { return engine().guard_count; }

void guard_open_call() {
  int32_t& count = engine().guard_count;
  if (count == 0) count = kCalledNotOpen;
}

void guard_opened() {
  int32_t& count = engine().guard_count;
  count = count > 0 ? count + 1 : 1;
}

void guard_closed() {
  int32_t& count = engine().guard_count;
  if (count == 1 || count == kCalledNotOpen)
    count = 0;
  else if (count > 1)
    --count;
}

}  // namespace taxengine
