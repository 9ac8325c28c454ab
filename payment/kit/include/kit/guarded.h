// Runs a kit operation so that no exception leaves it: running out of memory becomes
// TGX_E_OUTOFMEMORY, anything else TGX_E_UNKNOWN_EXCEPTION, as the exports and COM methods report.
#pragma once

#include <new>

#include "kit/result_codes.h"

namespace paykit {

template <typename Body>
TgxResult guarded(Body body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return TGX_E_OUTOFMEMORY;
  } catch (...) {
    return TGX_E_UNKNOWN_EXCEPTION;
  }
}

}  // namespace paykit
