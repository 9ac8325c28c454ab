// What every C export shares: no exception leaves it, and text results go to a caller's block.
#pragma once

#include <new>
#include <string>

#include "live_handles.h"
#include "kit/message_block.h"

namespace tgxkit {

template <typename Body>
paykit::TgxResult guard_export(Body body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return paykit::TGX_E_OUTOFMEMORY;
  } catch (...) {
    return paykit::TGX_E_UNKNOWN_EXCEPTION;
  }
}

inline paykit::CMessageBlock* live_block(void* handle) {
  return live_handle<paykit::CMessageBlock>(handle, HandleKind::message_block);
}

// Stores a text result as the named item of the caller's block.
inline paykit::TgxResult store_result(paykit::CMessageBlock* out_block, const char* out_name, const std::string& text) {
  return out_block->SetItem(out_name, text.c_str());
}

}  // namespace tgxkit
