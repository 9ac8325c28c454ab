// The table of token names: 409 rows of an id and a name of at most 15 characters in a 16-byte
// field, in alphabetical order of name (the extended ids first), closed by a row with id 0.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kmrtoken {

inline constexpr size_t kTokenNameField = 16;

struct TokenNameRow {
  int16_t id;
  char name[kTokenNameField];
};
static_assert(sizeof(TokenNameRow) == 18);

// The rows including the closing one.
const TokenNameRow* tok_name_table(size_t* rows);
// The name of an id, or null (also for 0).
const char* tok_id_to_name(int16_t id);
// The id of the first name equal to the text, letters A to Z without regard to case; 0 when none.
int16_t tok_name_to_id(const char* name);

}  // namespace kmrtoken
