// Blank tests and upper-casing of the engine's fields.
#include "text_field.h"

#include "zip/io/field.h"

namespace zipengine {

bool field_unset(const char* field, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (field[i] != '\0' && !zipio::field_is_blank(field + i, 1)) return false;
  }
  return true;
}

void upper_case(char* text, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
}

}  // namespace zipengine
