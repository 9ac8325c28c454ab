// Pieces of a text for fixed-width fields.
#include "foundation/base/text_wrap.h"

#include <cstring>

namespace foundation {

int txt_wrap_next(const char** cursor, size_t n, char* out) {
  out[0] = '\0';
  if (cursor == nullptr || *cursor == nullptr) return 0;
  const char* text = *cursor;
  while (*text == ' ') ++text;
  if (*text == '\0' || n == 0) {
    *cursor = text;
    return 0;
  }
  size_t length = strnlen(text, n + 1);
  size_t piece = length;
  if (length > n) {
    // A blank at n itself still lets the first n characters fit.
    piece = n;
    for (size_t i = n; i > 0; --i) {
      if (text[i] == ' ') {
        piece = i;
        break;
      }
    }
  }
  const char* next = text + piece;
  while (piece > 0 && text[piece - 1] == ' ') --piece;
  std::memcpy(out, text, piece);
  out[piece] = '\0';
  while (*next == ' ') ++next;
  *cursor = next;
  return 1;
}

}  // namespace foundation
