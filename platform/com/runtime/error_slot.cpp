// The process's one error-object slot per thread, shared by every module that links the component
// model: each module carries its own copy of the static library, so the slot must live here.
#include "platform/export.h"
#include "platform/com/unknown.h"

namespace {

struct Slot {
  platform::com::IUnknown* object = nullptr;
  ~Slot() {
    if (object) object->Release();
  }
};

thread_local Slot t_slot;

}  // namespace

// Puts object (whose reference the slot takes over) in this thread's slot and returns what was
// there, whose reference passes to the caller.
extern "C" API_EXPORT platform::com::IUnknown* com_runtime_exchange_error(platform::com::IUnknown* object) {
  platform::com::IUnknown* previous = t_slot.object;
  t_slot.object = object;
  return previous;
}
