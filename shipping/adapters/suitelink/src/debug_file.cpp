// Writing the debug file.
#include "debug_file.h"

#include <fcntl.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/os.h"

namespace suitelink {
namespace {

void write_with(const std::string& path, int flags, std::string_view text) {
  const int fd = platform::os().open(path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;  // the debug file never fails a call
  (void)platform::write_all(fd, text.data(), text.size());  // a short write is not worth failing for either
  platform::os().close(fd);
}

}  // namespace

void DebugFile::create() const {
  if (on_) write_with(path_, O_TRUNC, {});
}

void DebugFile::line(const char* format, ...) const {
  if (!on_) return;
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    text.pop_back();
    write_with(path_, O_APPEND, text);
  }
  va_end(again);
}

}  // namespace suitelink
