// Walking the formatter's buffer, never past its end.
#include "format_lines.h"

#include <cstring>
#include <vector>

namespace nameaddress {

// Gives the callback a zeroed buffer, then cuts what it wrote at the terminators and joins the
// pieces.
std::string format_lines(int lines, int width, const std::function<void(char* buffer)>& fill) {
  if (lines < 1 || lines > kMaxFormatLines || width < 1 || width > kMaxFormatWidth) return std::string();
  // Three lines of width 20 take 3 × 21 + 1 = 64 bytes.
  std::vector<char> buffer(static_cast<size_t>(lines) * static_cast<size_t>(width + 1) + 1, '\0');
  fill(buffer.data());
  buffer.back() = '\0';
  std::string joined;
  const char* at = buffer.data();
  const char* end = buffer.data() + buffer.size();
  for (int i = 0; i < lines && at < end; ++i) {
    // An empty line has length 0 and still adds its line feed.
    const size_t length = strnlen(at, static_cast<size_t>(end - at));
    joined.append(at, length);
    joined += '\n';
    at += length + 1;
  }
  return joined;
}

}  // namespace nameaddress
