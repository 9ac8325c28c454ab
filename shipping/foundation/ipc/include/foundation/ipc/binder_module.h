// Run-time binding of a client library: loaded by name on first use, its exports fetched by
// ordinal into a table of entry points.
//
// A library that cannot be loaded, or lacks any of the ordinals, is freed again and reported in
// the pop-up window with its name; nothing is bound and the next call tries again. Binding takes
// a lock, so threads making their first calls at once bind the library once.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/module.h"

namespace foundation {

// The pop-up text for a library that cannot be bound.
std::string binder_failure_text(const char* library);

class OrdinalBinder {
 public:
  // The ordinals must outlive the binder.
  OrdinalBinder(const char* library, std::span<const uint32_t> ordinals);
  OrdinalBinder(const OrdinalBinder&) = delete;
  OrdinalBinder& operator=(const OrdinalBinder&) = delete;

  // True once every ordinal is bound.
  [[nodiscard]] bool bind();
  // The entry point of the index-th ordinal; valid after bind() gave true.
  void* entry(size_t index) const { return entries_[index]; }

  template <typename Function>
  Function* function(size_t index) const {
    return reinterpret_cast<Function*>(entry(index));
  }

 private:
  const char* library_;
  std::span<const uint32_t> ordinals_;
  std::vector<void*> entries_;
  platform::Module module_;
  std::mutex mutex_;
  std::atomic<bool> bound_{false};
};

}  // namespace foundation
