// How every export runs its work: under the engine guard for the whole call, with every
// exception caught before it can cross the C boundary.
#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>
#include <mutex>

#include "guard.h"
#include "tax_files.h"
#include "validation.h"

namespace taxengine {

inline void note_internal_failure(const char* what) noexcept {
  char text[256];
  std::snprintf(text, sizeof text, "The request could not be carried out (%s). No further processing occurred.",
                what);
  tax_files().set_message(text, kLimitKind);
}

// Runs body() under the guard. An exception gives fail() (which leaves the return code in the
// caller's record) and the result failed_value.
template <typename Result, typename Body, typename Fail>
Result guarded_call(Body&& body, Fail&& fail, Result failed_value) noexcept {
  try {
    std::lock_guard<std::mutex> lock(engine_mutex());
    try {
      return body();
    } catch (const std::exception& e) {
      note_internal_failure(e.what());
    } catch (...) {
      note_internal_failure("unknown failure");
    }
    fail();
    return failed_value;
  } catch (...) {
    // The guard itself could not be taken.
  }
  return failed_value;
}

}  // namespace taxengine
