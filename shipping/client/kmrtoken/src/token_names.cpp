// Token name lookups: linear scans of the table in stored order.
#include "token_names.h"

#include <iterator>

namespace kmrtoken {
namespace {

// Translates between ids and names by scanning one static table, whose rows come from the included
// list through the macro; both lookups stop at the closing id 0.
constexpr TokenNameRow kTokenNames[] = {
#define TOKEN_NAME(id, name) {id, #name},
#include "kmrtoken/token_names.def"
#undef TOKEN_NAME
    {0, ""},
};

// Works on plain letter ranges, so the locale has no influence.
char upper_letter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_name(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (upper_letter(*a) != upper_letter(*b)) return false;
  // True only if both texts ended together: "AB" against "ABC" compares NUL with 'C'.
  return *a == *b;
}

}  // namespace

const TokenNameRow* tok_name_table(size_t* rows) {
  *rows = std::size(kTokenNames);
  return kTokenNames;
}

const char* tok_id_to_name(int16_t id) {
  for (const TokenNameRow* row = kTokenNames; row->id != 0; ++row)
    if (row->id == id) return row->name;
  return nullptr;
}

int16_t tok_name_to_id(const char* name) {
  if (name == nullptr) return 0;
  for (const TokenNameRow* row = kTokenNames; row->id != 0; ++row)
    if (same_name(row->name, name)) return row->id;
  return 0;
}

}  // namespace kmrtoken
