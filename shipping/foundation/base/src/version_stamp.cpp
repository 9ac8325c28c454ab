// Reading the version stamp from the tail of a file.
#include "foundation/base/version_stamp.h"

#include <cstdlib>
#include <cstring>

#include "foundation/base/file_io.h"
#include "foundation/base/text_fields.h"

namespace foundation {
namespace {

// Takes a version text from the last kVersionTail bytes of a file, where it stands behind a
// marker. ver_read_stamp loads that tail and lets find_stamp locate the text; ver_read_numbers
// then splits the text at its periods.
constexpr size_t kMarkerLength = sizeof kVersionMarker - 1;
constexpr size_t kNumbersText = 31;

// The stamp text inside the tail, or null.
const char* find_stamp(const char* tail, size_t length, size_t* text_length) {
  // The marker is tried only at the first kVersionStarts offsets, and only where it fits whole, so
  // memcmp stays inside the bytes read.
  for (size_t start = 0; start < kVersionStarts && start + kMarkerLength <= length; ++start) {
    if (std::memcmp(tail + start, kVersionMarker, kMarkerLength) != 0) continue;
    const char* text = tail + start + kMarkerLength;
    *text_length = strnlen(text, length - start - kMarkerLength);
    return text;
  }
  return nullptr;
}

}  // namespace

int ver_read_stamp(const char* name, char* out, size_t n) {
  // Written first so that every later failure leaves this text in place. The result 1 says only
  // that the file opened, not that a stamp was found.
  str_copy_max(out, "Unknown", n);
  int handle;
  if (fio_open(name, 0, &handle) == 0) return 0;
  char tail[kVersionTail];
  int64_t size = 0;
  size_t got = 0;
  // The size is checked first because a shorter file would give a negative seek offset.
  if (fio_size(handle, &size) == 1 && size >= static_cast<int64_t>(kVersionTail) &&
      fio_seek(handle, size - static_cast<int64_t>(kVersionTail), 0, nullptr) == 1 &&
      fio_read(handle, tail, sizeof tail, &got) == 1) {
    size_t length = 0;
    if (const char* text = find_stamp(tail, got, &length); text != nullptr) {
      if (length > n) length = n;
      std::memcpy(out, text, length);
      out[length] = '\0';
    }
  }
  fio_close(handle);
  return 1;
}

int ver_read_numbers(const char* name, int16_t* first, int16_t* second, int16_t* third) {
  int16_t* numbers[] = {first, second, third};
  for (int16_t* number : numbers) *number = 0;
  char text[kNumbersText + 1];
  (void)ver_read_stamp(name, text, kNumbersText);  // an unread stamp is "Unknown": numbers 0
  const char* part = text;
  for (int i = 0; i < 3; ++i) {
    const char* period = std::strchr(part, '.');
    size_t length = period != nullptr ? static_cast<size_t>(period - part) : std::strlen(part);
    // Success needs something after the second period: "3.1" and "3.1." both return 0, with 3 and
    // 1 already stored.
    if (i == 2 && length == 0) return 0;
    *numbers[i] = static_cast<int16_t>(std::strtol(part, nullptr, 10));
    if (i == 2) return 1;
    if (period == nullptr) return 0;
    part = period + 1;
  }
  return 0;
}

const char* lib_version_text(int16_t selector) { return selector == 1 ? "3.1.93" : "3.1"; }

}  // namespace foundation
