// Binding a client library by name and its exports by ordinal.
#include "foundation/ipc/binder_module.h"

#include <algorithm>
#include <cstdio>

#include "foundation/base/popup.h"

namespace foundation {

std::string binder_failure_text(const char* library) {
  char text[160];
  std::snprintf(text, sizeof text, "Unable to link to %s: the library or one of its functions is missing.", library);
  return text;
}

OrdinalBinder::OrdinalBinder(const char* library, std::span<const uint32_t> ordinals)
    : library_(library), ordinals_(ordinals), entries_(ordinals.size(), nullptr) {}

bool OrdinalBinder::bind() {
  if (bound_.load(std::memory_order_acquire)) return true;
  {
    std::lock_guard lock(mutex_);
    if (bound_.load(std::memory_order_relaxed)) return true;
    bool complete = module_.load(library_);
    for (size_t i = 0; complete && i < ordinals_.size(); ++i) {
      entries_[i] = module_.ordinal(ordinals_[i]);
      complete = entries_[i] != nullptr;
    }
    if (complete) {
      bound_.store(true, std::memory_order_release);
      return true;
    }
    module_.free();
    std::fill(entries_.begin(), entries_.end(), nullptr);
  }
  // Shown without the lock: on a terminal the pop-up waits for a key.
  popup_show_wait(binder_failure_text(library_).c_str());
  return false;
}

}  // namespace foundation
