// The version text and the last error text, into callers' buffers with a bound.
#include <cstring>

#include "platform/export.h"
#include "zip/engine/qltzip.h"
#include "zip/io/errors.h"
#include "zip/io/version_text.h"

namespace {

// At most size - 1 characters and a NUL.
void copy_bounded(char* buffer, std::size_t size, const char* text) {
  const std::size_t length = std::strlen(text);
  const std::size_t n = length < size ? length : size - 1;
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
}

}  // namespace

extern "C" API_EXPORT int32_t ZIPVERSIONINFO(char* buffer) {
  if (buffer == nullptr) return 0;
  static const std::string text = zipio::zip_version_text(__DATE__, __TIME__);
  copy_bounded(buffer, ZIP_VERSION_TEXT_MAX + 1, text.c_str());
  return 1;
}

extern "C" API_EXPORT char* POSTIVA_IO_ERR_SIZED(char* buffer, int32_t size) {
  if (buffer == nullptr || size <= 0) return buffer;
  copy_bounded(buffer, static_cast<std::size_t>(size), zipio::zipio_error_text());
  return buffer;
}

extern "C" API_EXPORT char* POSTIVA_IO_ERR(char* buffer) { return POSTIVA_IO_ERR_SIZED(buffer, ZIP_ERROR_TEXT_MAX + 1); }
