// A request's tokens into a record's fields: each reader leaves the field as it was when the
// token is absent, so a request changes only what it names. Numbers are rounded up.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/ipc/token_stubs.h"

namespace foundation::token_fields {

inline constexpr int16_t kRoundUp = 2;

inline void read_short(TokenList* list, int16_t id, int16_t& field) {
  int16_t value = 0;
  if (tok_get_short(list, id, 0, 0, kRoundUp, &value) != 0) field = value;
}

inline void read_ushort(TokenList* list, int16_t id, uint16_t& field) {
  int16_t value = 0;
  if (tok_get_short(list, id, 0, 0, kRoundUp, &value) != 0) field = static_cast<uint16_t>(value);
}

template <typename T>
void read_long(TokenList* list, int16_t id, int16_t decimals, T& field) {
  int32_t value = 0;
  if (tok_get_long(list, id, 0, decimals, kRoundUp, &value) != 0) field = static_cast<T>(value);
}

inline void read_flag(TokenList* list, int16_t id, uint16_t& field) {
  int16_t flag = 0;
  if (tok_get_boolean(list, id, 0, &flag) != 0) field = flag != 0 ? 1 : 0;
}

// At most max characters of the text, NUL-terminated inside the field of size bytes.
inline void read_text(TokenList* list, int16_t id, char* field, size_t size, size_t max) {
  const char* text = nullptr;
  if (tok_get_string(list, id, 0, &text) == 0 || text == nullptr) return;
  std::memset(field, 0, size);
  std::memcpy(field, text, std::min({std::strlen(text), max, size - 1}));
}

template <size_t N>
void read_text(TokenList* list, int16_t id, char (&field)[N], size_t max) {
  read_text(list, id, field, N, max);
}

}  // namespace foundation::token_fields
