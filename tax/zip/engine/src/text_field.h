// Fixed-width text fields as the engine tests and fills them. A field is blank when every
// character is white space or NUL: a C caller's field ended early by a NUL is not given.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace zipengine {

bool field_unset(const char* field, std::size_t n);

template <std::size_t N>
bool unset(const char (&field)[N]) {
  return field_unset(field, N);
}

template <std::size_t N>
void blank(char (&field)[N]) {
  std::memset(field, ' ', N);
}

// The text into the field, blank-padded, cut at the width.
template <std::size_t N>
void put(char (&field)[N], std::string_view text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

template <std::size_t N, std::size_t M>
void copy(char (&to)[N], const char (&from)[M]) {
  static_assert(N == M);
  std::memcpy(to, from, N);
}

template <std::size_t N, std::size_t M>
bool same(const char (&a)[N], const char (&b)[M]) {
  static_assert(N == M);
  return std::memcmp(a, b, N) == 0;
}

// A C string of at most N characters: a NUL ends it and the rest of the field becomes NUL bytes.
template <std::size_t N, std::size_t M>
void copy_c_string(char (&to)[N], const char (&from)[M]) {
  static_assert(N == M);
  std::size_t i = 0;
  for (; i < N && from[i] != '\0'; ++i) to[i] = from[i];
  for (; i < N; ++i) to[i] = '\0';
}

void upper_case(char* text, std::size_t n);

// A state number from 0 to 99 as two digits ("%02d").
inline void put_two_digits(char (&out)[2], int n) {
  out[0] = static_cast<char>('0' + n / 10 % 10);
  out[1] = static_cast<char>('0' + n % 10);
}

}  // namespace zipengine
