// printf-style formatting into a string.
#include "text_format.h"

#include <cstdarg>
#include <cstdio>

namespace adminlib::detail {

// Measures with a first vsnprintf, then writes into a string of that size. The first pass uses up
// args, so the second needs the copy. A formatting error gives an empty string.
std::string format(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, pattern, args);
  va_end(args);
  std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(out.data(), out.size() + 1, pattern, again);
  va_end(again);
  return out;
}

}  // namespace adminlib::detail
