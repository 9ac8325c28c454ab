// Formatting without a fixed buffer.
#include "jobs/frame/job_text.h"

#include <cstdarg>
#include <cstdio>

namespace jobframe {

// Measures the text with a null buffer, then writes it into a string of that size. The second pass
// needs its own va_copy because the first uses up args.
std::string format(const char* format_text, ...) {
  std::va_list args;
  va_start(args, format_text);
  std::va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format_text, args);
  va_end(args);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<std::size_t>(length));
    std::vsnprintf(text.data(), text.size() + 1, format_text, again);
  }
  va_end(again);
  return text;
}

}  // namespace jobframe
