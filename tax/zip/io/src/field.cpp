// Blank and numeric tests of fixed-width fields.
#include "zip/io/field.h"

namespace zipio {

// Both tests look at exactly n characters, need no terminator and are true when n is 0; a NUL
// counts as neither blank nor digit.
bool field_is_blank(const char* field, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const char c = field[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') return false;
  }
  return true;
}

bool field_is_numeric(const char* field, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (field[i] < '0' || field[i] > '9') return false;
  return true;
}

}  // namespace zipio
