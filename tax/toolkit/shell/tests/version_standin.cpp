// A stand-in for a job library's version text, built twice: one that fills the whole 450-blank
// buffer without a terminating NUL, and one that fails.
#include <cstdint>
#include <cstring>

#include "platform/export.h"

extern "C" API_EXPORT int32_t INSTLVERSIONINFO(char* buffer) {
#ifdef VERSION_FAILS
  std::memcpy(buffer, "never shown", 11);
  return 0;
#else
  const char text[] = "QLTINSTL 2.0.0.3";
  std::memcpy(buffer, text, sizeof text - 1);
  buffer[449] = 'E';  // the last of the 450 characters: no NUL anywhere
  return 1;
#endif
}

extern "C" API_EXPORT int32_t ZIPVERSIONINFO(char* buffer) {
  std::strcpy(buffer, "QLTZIP short");
  return 7;
}
