// Blank test and the growing heap text.
#include "kit/text_buffer.h"

#include <cstring>

#include "kit/kit_memory.h"

namespace paykit {

int text_is_blank(const char* text) {
  if (text == nullptr) return 1;
  for (; *text != '\0'; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return 0;
  }
  return 1;
}

char* strbuf_append(char* buffer, std::size_t* capacity, const char* text) {
  constexpr std::size_t kInitial = 80;
  if (buffer == nullptr) {
    buffer = static_cast<char*>(kit_malloc(kInitial));
    if (buffer == nullptr) return nullptr;
    buffer[0] = '\0';
    *capacity = kInitial;
  }
  if (text == nullptr) return buffer;
  const std::size_t used = std::strlen(buffer);
  const std::size_t added = std::strlen(text);
  const std::size_t joined = used + added;
  if (joined + 1 > *capacity) {
    const std::size_t grown = joined + joined / 4 + 1;
    char* moved = static_cast<char*>(kit_realloc(buffer, grown));
    if (moved == nullptr) {
      kit_free(buffer);
      return nullptr;
    }
    buffer = moved;
    *capacity = grown;
  }
  std::memcpy(buffer + used, text, added + 1);
  return buffer;
}

}  // namespace paykit
