// The version text, built once from the release and the build.
#include "taxdata/version_text.h"

#include <cstdio>
#include <cstring>

namespace taxdata {
namespace {

// Both answers are four characters long, so the length of the text does not depend on the kind of
// build.
constexpr const char* answer(bool yes) { return yes ? "YES." : "NO. "; }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

#ifdef NDEBUG
constexpr bool kDebug = false;
#else
constexpr bool kDebug = true;
#endif

std::string build() {
  char text[512];
  // snprintf cuts the text at 511 characters and still ends it with a zero byte, so a long release
  // or build string cannot overrun the array.
  std::snprintf(text, sizeof text,
                "Sales and Use Tax Calculation Engine QLTTAX\n"
                " 1. Release: %s\n"
                " 2. Version: %s\n"
                " 3. Compiled on: %s\n"
                " 4. Compiled at: %s\n"
                " 5. Platform: Linux x86-64\n"
                " 6. One request at a time for all threads: YES.\n"
                " 7. Audit records: YES.\n"
                " 8. Error files: YES.\n"
                " 9. Nexus checks: YES.\n"
                "10. Product code conversion: YES.\n"
                "11. Debug build: %s\n"
                "12. Sanitizer build: %s\n\n\n",
                kRelease, kBuild, __DATE__, __TIME__, answer(kDebug), answer(kSanitized));
  return text;
}

}  // namespace

const std::string& version_text() {
  // Built on the first call, and only once even when several threads arrive together. The
  // reference stays good until the program's static objects are destroyed.
  static const std::string text = build();
  return text;
}

int copy_version_text(char* buffer) {
  if (buffer == nullptr) return 0;
  const std::string& text = version_text();
  // The zero byte goes after the copied text, so the caller's buffer needs room for
  // kVersionTextMax + 1 bytes when the text reaches the limit.
  const std::size_t n = text.size() < kVersionTextMax ? text.size() : kVersionTextMax;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return 1;
}

}  // namespace taxdata
