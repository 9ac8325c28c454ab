// Blank texts.
#include "foundation/base/blank_text.h"

namespace foundation {

int txt_is_blank(const char* text) {
  if (text == nullptr) return 1;
  while (*text == ' ') ++text;
  return *text == '\0' ? 1 : 0;
}

int txt_is_blank_n(const char* text, size_t n) {
  if (text == nullptr) return 1;
  for (size_t i = 0; i < n && text[i] != '\0'; ++i) {
    if (text[i] != ' ') return 0;
  }
  return 1;
}

}  // namespace foundation
