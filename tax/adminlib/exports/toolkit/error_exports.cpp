// CALL_TIOGERR and CALL_ZIOGERR: the tax and the zip record's texts into the caller's buffer.
#include "adminlib/error_text.h"
#include "adminlib/toolkit.h"
#include "adminlib/toolkit_errors.h"
#include "export_call.h"
#include "platform/export.h"
#include "zip/io/errors.h"

using namespace adminlib;

// Copies an error text into the caller's buffer and returns that same pointer, which is also the
// guard's fallback value. A null buffer or a size below 1 returns early with nothing written, so
// the pointer alone does not tell whether text was copied.
extern "C" API_EXPORT char* CALL_TIOGERR_SIZED(char* buffer, std::int32_t size) {
  if (buffer == nullptr || size <= 0) return buffer;
  return guarded_call<char*>(toolkit_tax_error(), buffer, [&] {
    copy_error_text(buffer, static_cast<std::size_t>(size), toolkit_tax_error().text());
    return buffer;
  });
}

// The buffer must hold TOOLKIT_ERROR_TEXT_MAX + 1 bytes.
extern "C" API_EXPORT char* CALL_TIOGERR(char* buffer) { return CALL_TIOGERR_SIZED(buffer, TOOLKIT_ERROR_TEXT_MAX + 1); }

extern "C" API_EXPORT char* CALL_ZIOGERR_SIZED(char* buffer, std::int32_t size) {
  if (buffer == nullptr || size <= 0) return buffer;
  // Uses the zip record for the guard, separate from the tax record above.
  return guarded_call<char*>(zipio::zipio_last_error(), buffer, [&] {
    copy_error_text(buffer, static_cast<std::size_t>(size), zipio::zipio_error_text());
    return buffer;
  });
}

extern "C" API_EXPORT char* CALL_ZIOGERR(char* buffer) { return CALL_ZIOGERR_SIZED(buffer, TOOLKIT_ERROR_TEXT_MAX + 1); }
