// Tests on fixed-width text fields of the zip files.
#pragma once

#include <cstddef>

namespace zipio {

// Every character is white space (blank, tab, carriage return, line feed, vertical tab, form feed).
bool field_is_blank(const char* field, std::size_t n);

// Every character is a decimal digit.
bool field_is_numeric(const char* field, std::size_t n);

template <std::size_t N>
bool is_blank(const char (&field)[N]) {
  return field_is_blank(field, N);
}
template <std::size_t N>
bool is_numeric(const char (&field)[N]) {
  return field_is_numeric(field, N);
}

}  // namespace zipio
