// The last failure's text and the version text, into callers' buffers with a bound.
#include <cstring>

#include "export_call.h"
#include "platform/export.h"
#include "qlttax/qlttax.h"
#include "taxdata/version_text.h"

namespace taxengine {
namespace {

// TAXVERSIONINFO gives the public constant as its buffer bound, so the build stops if it and the
// tax data's own limit part.
static_assert(QLT_VERSION_TEXT_MAX == taxdata::kVersionTextMax);

// At most size - 1 characters and a NUL; true when the whole text fitted.
bool copy_bounded(char* buffer, std::size_t size, const char* text) {
  const std::size_t length = std::strlen(text);
  // The size must be at least 1, since size - 1 would wrap round at 0. With size 256, a text of
  // 255 characters fits whole, while one of 400 is cut to 255 and the result is false.
  const std::size_t n = length < size ? length : size - 1;
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return n == length;
}

// TAX010_IO_ERR hands out a pointer into this array, so a text got from it changes with the next
// such call.
char g_error_copy[QLT_ERROR_TEXT_MAX + 1] = "No I/O Error";

char* error_text_into(char* buffer, int32_t size) {
  // The caller's own pointer comes back, so null gives null, and a size of zero or less leaves the
  // buffer untouched.
  if (buffer == nullptr || size <= 0) return buffer;
  return guarded_call<char*>(
      [&] {
        copy_bounded(buffer, static_cast<std::size_t>(size), tax_files().error_text());
        return buffer;
      },
      [&] { buffer[0] = '\0'; }, buffer);
}

// A result of 0 covers both a refused argument and a text that was cut; in the latter case the
// buffer still holds the part that fitted.
int32_t version_into(char* buffer, int32_t size) {
  if (buffer == nullptr || size <= 0) return 0;
  return guarded_call<int32_t>(
      [&] { return copy_bounded(buffer, static_cast<std::size_t>(size), taxdata::version_text().c_str()) ? 1 : 0; },
      [&] { buffer[0] = '\0'; }, 0);
}

}  // namespace
}  // namespace taxengine

using namespace taxengine;

// No size is passed, so the caller's buffer must have room for QLT_ERROR_TEXT_MAX characters and
// the NUL.
extern "C" API_EXPORT char* QLTTAX_IO_ERR(char* buffer) { return error_text_into(buffer, QLT_ERROR_TEXT_MAX + 1); }

extern "C" API_EXPORT char* QLTTAX_IO_ERR_SIZED(char* buffer, int32_t size) { return error_text_into(buffer, size); }

extern "C" API_EXPORT const char* TAX010_IO_ERR(void) {
  return guarded_call<const char*>(
      [] {
        copy_bounded(g_error_copy, sizeof g_error_copy, tax_files().error_text());
        return static_cast<const char*>(g_error_copy);
      },
      [] {}, static_cast<const char*>(g_error_copy));
}

extern "C" API_EXPORT int32_t TAXVERSIONINFO(char* buffer) {
  if (buffer == nullptr) return 0;
  version_into(buffer, QLT_VERSION_TEXT_MAX + 1);
  return 1;
}

extern "C" API_EXPORT int32_t TAXVERSIONINFO_SIZED(char* buffer, int32_t size) { return version_into(buffer, size); }
