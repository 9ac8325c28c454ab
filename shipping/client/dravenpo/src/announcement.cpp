// Reading an announcement.
#include "announcement.h"

#include <cstdio>
#include <cstring>

#include "platform/shared_memory.h"

namespace dravenpo {

// Maps the announcement's named memory and copies its text out; the buffer is emptied first, so
// every early return leaves an empty text.
void read_announcement(int32_t n, char* buffer) {
  buffer[0] = '\0';
  char name[32];
  std::snprintf(name, sizeof name, "KESMOOR_ANNOUNCE%d", static_cast<int>(n));
  long error = 0;
  auto mapping = platform::FileMapping::create(name, kAnnouncementSize, &error);
  if (!mapping) return;
  platform::MappedView view = mapping->map();
  if (!view) return;
  const char* text = static_cast<const char*>(view.data());
  // At most 2048 characters are taken, which leaves room for the NUL even when the mapping holds
  // none.
  size_t length = strnlen(text, view.size() < kAnnouncementSize ? view.size() : kAnnouncementSize - 1);
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}

}  // namespace dravenpo
